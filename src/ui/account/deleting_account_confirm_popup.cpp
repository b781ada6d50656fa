#include "ui/account/deleting_account_confirm_popup.h"

#include "backend/tarn_engine.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"

namespace snug {
namespace {

constexpr int kDeletionFailedDialog = 390;

void ReportAccountKept() {
    TarnManager::instance->OffWaiting();
    TarnManager::instance->OnNotificationPopup(kDeletionFailedDialog);
}

}  // namespace

SNUG_COMPONENT(DeletingAccountConfirmPopup, PopupPanel, SNUG_MESSAGES(OnConfirmDelete));

void DeletingAccountConfirmPopup::OnConfirmDelete() {
    if (!userToDelete) {
        return;
    }
    TarnManager::instance->OnWaiting();
    TarnEngine::instance->DeleteUserAccount(
        *userToDelete, [] { TarnEngine::instance->LogoutAndClearMessages(); }, ReportAccountKept);
    Close();
}

}  // namespace snug
