#include "ui/account/deleting_account_confirm_popup.h"

#include "backend/tarn_engine.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(DeletingAccountConfirmPopup, PopupPanel, SNUG_MESSAGES(OnConfirmDelete));

// The engine tells the player how the deletion ended, at once or after a restart.
void DeletingAccountConfirmPopup::OnConfirmDelete() {
    if (!userToDelete) {
        return;
    }
    if (TarnManager::instance) {
        TarnManager::instance->OnWaiting();
    }
    TarnEngine::instance->DeleteUserAccount(*userToDelete,
                                            [] { TarnEngine::instance->LogoutAndClearMessages(); });
    Close();
}

}  // namespace snug
