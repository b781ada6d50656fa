/*
 * Fills one row from an achievement or a quest, and pays its reward. Each Load keeps its record
 * and sets the flag by which reloading and collecting later choose between the two. Collecting
 * marks the record as done before it reloads the panel, so that the rows show the new state.
 */
#include "ui/rewards/achivement_ui.h"

#include <fmt/core.h>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "model/util/utils.h"
#include "platform/core/registry.h"
#include "ui/rewards/achivement_panel.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(AchivementUI, Component,
               SNUG_FIELDS(icon, achivementlName, progress, slider, collect, doneIcon, glowIcon,
                           timeRemain),
               SNUG_MESSAGES(Collect));

namespace {

constexpr int kDiamondReward = 1;

}  // namespace

void AchivementUI::Load(std::shared_ptr<PlayerAchivement> entry) {
    playerAchivement = entry;
    isDailyQuest = false;
    // Comes before the goal and the reward state are read, so that the row shows them as they
    // stand after the check.
    entry->Check();
    Show(entry->achivementId, entry->amount, entry->GetRequireAmount());
    SetAvailable(*collect, entry->rewardState == RewardState::Ready);
}

void AchivementUI::Load(std::shared_ptr<PlayerQuest> quest) {
    playerQuest = quest;
    isDailyQuest = true;
    // A quest counts only what was added since it began: a total of 57 with a start value of 50 is
    // a progress of 7. The total is widened first, so the subtraction is done in 64 bits.
    const int64_t value =
        int64_t{GameManager::instance->GetAchivementValue(quest->achivementId)} - quest->startValue;
    Show(quest->achivementId, value, quest->GetGoal());
    const bool isReceived = quest->rewardState == RewardState::Received;
    // A received quest still meets its goal, so without the first test it would glow as ready
    // again.
    const bool isReady = !isReceived && value >= quest->GetGoal();
    collect->Owner().SetActive(!isReceived);
    SetAvailable(*collect, isReady);
    doneIcon->SetActive(isReceived);
    glowIcon->SetActive(isReady);
}

void AchivementUI::Show(int achivementId, int64_t amount, int goal) {
    const std::shared_ptr<Achivement> row = DataHolder::Achivement(achivementId);
    icon->drawing = AssetManager::GetAchivementIcon(achivementId);
    // An id that the table lacks leaves the name empty, while the progress is still shown.
    achivementlName->text = row ? row->GetName(CurrentLanguage()) : "";
    progress->text = fmt::format("{}/{}", amount, goal);
    // Converted before dividing, as whole numbers would drop the fraction: 3 of 10 fills 0.3, not
    // 0.
    slider->fillAmount = float(amount) / float(goal);
}

void AchivementUI::ReLoad() {
    if (isDailyQuest) {
        Load(playerQuest);
    } else {
        Load(playerAchivement);
    }
}

void AchivementUI::OnFrame() {
    if (timeRemain) {
        timeRemain->text = Utils::GetTimeRemain();
    }
}

void AchivementUI::Collect() {
    PlayTapSound("Collect_Achivement");
    if (isDailyQuest) {
        playerQuest->Done();
    } else {
        playerAchivement->Done();
    }
    GameManager::instance->AddDiamond(kDiamondReward);
    UIManager& screens = *UIManager::instance;
    screens.SpawnCoin(kDiamondReward, collect->Position(), PriceType::Diamond);
    // The reward is already paid at this point; without a panel only the refresh is left out.
    if (screens.achivementPanel) {
        screens.achivementPanel->ReLoad();
    }
}

}  // namespace snug
