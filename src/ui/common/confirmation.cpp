/*
 * Asks through the shell's one confirmation popup, and ties the action to its OK button.
 */
#include "ui/common/confirmation.h"

#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"

namespace snug {

Ref<Object> Confirm(const std::string& question, std::function<void()> onOk) {
    TarnManager& shell = *TarnManager::instance;
    if (shell.confirmationPopup && shell.confirmationPopup->IsOpen()) {
        return nullptr;
    }
    const Ref<ConfirmationPopup> popup = shell.OnConfirmationPopup("", question);
    popup->okButton->onClick.Add([popup, onOk = std::move(onOk)] {
        if (popup->IsOpen()) {
            // Closing comes first, so that a second click, or a new question from `onOk`, finds
            // the popup no longer open.
            popup->Close();
            onOk();
        }
    });
    return &popup->Owner();
}

}  // namespace snug
