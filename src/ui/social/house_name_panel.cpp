/*
 * Starts with the player's current name in the focused field, and on submit passes the text as it
 * stands to RenamePlayer, then closes.
 */
#include "ui/social/house_name_panel.h"

#include "game/manager/game_manager.h"
#include "platform/core/registry.h"
#include "ui/account/user_profile_panel.h"

namespace snug {

SNUG_COMPONENT(HouseNamePanel, PopupPanel, SNUG_FIELDS(input), SNUG_MESSAGES(OnSubmit));

void HouseNamePanel::OnStarted() {
    input->text = GameManager::instance->myPlayer.playerName;
    input->Focus();
}

void HouseNamePanel::OnSubmit() {
    PlayTapSound();
    RenamePlayer(input->text);
    Close();
}

}  // namespace snug
