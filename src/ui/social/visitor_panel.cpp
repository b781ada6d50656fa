/*
 * Fills a popup with rows of players fetched from the backend and pays a reward once enough houses
 * have been visited. Load puts up the loading cover, sets the button and asks for the entries;
 * success and failure both end in Show, which adds the rows and takes the cover down. The visits
 * and the reward flag live in the player's own data, so CheckButton has to run again after either
 * changes.
 */
#include "ui/social/visitor_panel.h"

#include <fmt/core.h>

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "model/util/utils.h"
#include "platform/core/registry.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(VisitorPanel, PopupPanel,
               SNUG_FIELDS(anchor, rowPrefab, collect, remainTime, visitNumber, loadingPanel,
                           emptyNote),
               SNUG_MESSAGES(OnCollect));

namespace {

constexpr int kRows = 20;
constexpr int kCoinReward = 500;

}  // namespace

void VisitorPanel::Load() {
    loadingPanel->SetActive(true);
    CheckButton();
    // The answer may come after the popup is gone, so the callback tests its Ref before it touches
    // the panel.
    const auto receive = [self = Ref(this)](const std::vector<LeaderBoardItem>& entries) {
        if (self) {
            self->Show(entries);
        }
    };
    // A failure is handled as an empty answer, so the loading cover still goes away.
    const auto fail = [receive] { receive({}); };
    TarnEngine::instance->GetNearByLeaderBoards(GameManager::instance->myPlayer.userId, "exp",
                                                SortType::Descendent, kRows, receive, fail, fail);
}

void VisitorPanel::Show(const std::vector<LeaderBoardItem>& entries) {
    for (const LeaderBoardItem& entry : entries) {
        if (entry.user_id != GameManager::instance->myPlayer.userId) {
            LoadVisitorUI(entry);
        }
    }
    loadingPanel->SetActive(false);
    emptyNote->SetActive(visiterUIs.empty());
}

void VisitorPanel::LoadVisitorUI(const LeaderBoardItem& data) {
    visiterUIs.push_back(rowPrefab.Instantiate<VisiterUI>(anchor.Get()));
    visiterUIs.back()->Load(data);
}

void VisitorPanel::CheckButton() {
    const PlayerVisitor& today = GameManager::instance->myPlayer.playerVisitor;
    const int needed = GameManager::instance->GetDataConfiguration().maxVisit;
    visitNumber->text = fmt::format("{}/{}", today.visitors.size(), needed);
    // If 5 visits are needed, the fifth makes the text 5/5 and enables the button; once isReward
    // is set, further visits do not enable it again.
    SetAvailable(*collect, std::ssize(today.visitors) >= needed && !today.isReward);
}

void VisitorPanel::OnFrame() {
    remainTime->text = Utils::GetTimeRemain();
}

void VisitorPanel::OnCollect() {
    PlayTapSound("Collect_Achivement");
    // Set before CheckButton below, which reads it and so disables the button after one payment.
    GameManager::instance->myPlayer.playerVisitor.isReward = true;
    GameManager::instance->AddCoin(kCoinReward);
    UIManager::instance->SpawnCoin(kCoinReward, collect->Position(), PriceType::Coin);
    CheckButton();
}

}  // namespace snug
