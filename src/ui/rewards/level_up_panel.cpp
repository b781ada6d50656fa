/*
 * Shows the reward for a new level and pays it once. Load sets the amounts, and paying empties
 * them, so closing, quitting and removal can each ask for payment.
 */
#include "ui/rewards/level_up_panel.h"

#include "game/manager/game_manager.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "ui/cards/card_frame_ui.h"

namespace snug {

SNUG_COMPONENT(LevelUpPanel, PopupPanel, SNUG_FIELDS(cardFrameUIs, levelText, limits));

namespace {

constexpr int kCoinReward = 100;
constexpr int kDiamondReward = 5;
constexpr float kLeastSeconds = 2;
constexpr float kMostSeconds = 4;

}  // namespace

void LevelUpPanel::Load() {
    PlayTapSound("Win");
    // A stored level of 4 is shown as 5.
    levelText->text = std::to_string(int64_t{GameManager::instance->myPlayer.level} + 1);
    coin = kCoinReward;
    diamond = kDiamondReward;
    ShowCards(cardFrameUIs, {{0, CardFrameType::Coin, coin}, {0, CardFrameType::Diamond, diamond}});
    limits->Load();
}

void LevelUpPanel::OnStarted() {
    // This time must stay longer than kLeastSeconds, or Close would ignore the call.
    After(kMostSeconds, [this] { Close(); });
}

void LevelUpPanel::OnFrame() {
    t += Time::Delta();
}

void LevelUpPanel::Close() {
    if (t <= kLeastSeconds || isClose) {
        return;
    }
    isClose = true;
    PlayTapSound("Collect_Achivement");
    Pay();
    PopupPanel::Close();
}

void LevelUpPanel::Pay() {
    if (coin > 0 || diamond > 0) {
        // Both amounts are zeroed before the call begins, so another Pay during it finds nothing.
        GameManager::instance->PayLevelUp(std::exchange(coin, 0), std::exchange(diamond, 0));
    }
}

}  // namespace snug
