/*
 * Shows a fixed price in diamonds and takes it on Pay, or leads to the shop instead. The caller
 * listens to payed to learn that the play may start.
 */
#include "ui/lobby/battle_confirm_popup.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"
#include "platform/widgets/text.h"
#include "ui/home/home_ui.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(BattleConfirmPopup, PopupPanel, SNUG_FIELDS(price, seasonPass),
               SNUG_MESSAGES(Pay, OnSeasonPass));

namespace {

constexpr int kDiamonds = 2;
constexpr int kTooFewDiamondsText = 218;

}  // namespace

void BattleConfirmPopup::OnCreated() {
    PlayTapSound("Button");
    price->text = std::to_string(kDiamonds);
    seasonPass->SetActive(static_cast<bool>(HomeUI::instance));
}

void BattleConfirmPopup::Pay() {
    // With too few diamonds the popup stays open and nothing is taken.
    if (GameManager::instance->GetDiamond() < kDiamonds) {
        TarnManager::instance->OnNotificationPopup(kTooFewDiamondsText);
        return;
    }
    GameManager::instance->AddDiamond(-kDiamonds);
    // Listeners run once the diamonds are gone and before the popup closes.
    payed.Invoke();
    Close();
}

void BattleConfirmPopup::OnSeasonPass() {
    if (HomeUI::instance) {
        UIManager::instance->OnShopPanel();
        Close();
    }
}

}  // namespace snug
