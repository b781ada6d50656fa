/*
 * Fills in the shell's message popups and hands their closing to the Popup component, whose
 * closing state IsOpen reads back, so no open flag is kept here.
 */
#include "game/shell/common_popups.h"

#include "platform/core/registry.h"
#include "platform/widgets/popup.h"

namespace snug {

SNUG_COMPONENT(MessagePopup, Component, SNUG_FIELDS(title, description, okButton),
               SNUG_MESSAGES(Close));
SNUG_COMPONENT(NotificationPopup, MessagePopup);
SNUG_COMPONENT(InformationPopup, MessagePopup);
SNUG_COMPONENT(ConfirmationPopup, MessagePopup, SNUG_FIELDS(cancelButton));

void MessagePopup::Load(const std::string& t, const std::string& d) {
    // Each text is set on its own, so a template without a title still shows its description.
    if (title) {
        title->text = t;
    }
    if (description) {
        description->text = d;
    }
}

void MessagePopup::Close() {
    Get<Popup>()->Close();
}

bool MessagePopup::IsOpen() const {
    return !Get<Popup>()->IsClosing();
}

void ConfirmationPopup::Load(const std::string& t, const std::string& d, const std::string& v) {
    MessagePopup::Load(t, d);
    variable = v;
}

}  // namespace snug
