/*
 * Carries out what panels share: closing, the tap sound, and the look and text of buttons. A popup
 * closes through the Popup on its own object, while a tab is only hidden, so that it can be shown
 * again without being made anew.
 */
#include "ui/common/panel.h"

#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/text.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(PopupPanel, Component, SNUG_MESSAGES(Close));
SNUG_COMPONENT(TabPanel, Component, SNUG_MESSAGES(Close));

void PopupPanel::Close() {
    Get<Popup>()->Close();
}

void TabPanel::Close() {
    Owner().SetActive(false);
    UIManager::OffButtons();
}

void PlayTapSound(std::string_view name) {
    TarnManager::instance->PlaySound(name);
}

void SetAvailable(Button& button, bool isAvailable) {
    button.interactable = isAvailable;
    if (isAvailable) {
        UIManager::SetMaterialNull(button.Owner());
    } else {
        UIManager::SetMaterialGrey(button.Owner());
    }
}

void SetLabel(const Component& holder, std::string text) {
    // The holder must have a Text at or below its object.
    holder.Owner().GetInChildren<Text>()->text = std::move(text);
}

}  // namespace snug
