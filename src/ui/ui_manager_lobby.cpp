// The panel manager's minigame lobby.

#include "ui/common/closing.h"
#include "ui/lobby/battle_confirm_popup.h"
#include "ui/lobby/game_panel.h"
#include "ui/ui_manager.h"

namespace snug {

void UIManager::OnGamePanel() {
    OpenTab(HomeTab::Games, gamePanel, "GamePanel");
}

void UIManager::OnBattleConfirmPopup() {
    // A popup on its way out would still count as open and block the new one, so its Ref is
    // dropped first.
    ForgetIfClosing(battleConfirmPopup);
    Open(battleConfirmPopup, "BattleConfirmPopup");
}

}  // namespace snug
