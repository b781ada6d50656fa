#pragma once

#include <string>

#include "platform/widgets/button.h"
#include "platform/widgets/text.h"

// The three popups that the app shell opens for everyone. Their buttons close them; a caller adds
// what else should happen to `okButton->onClick`.
namespace snug {

class MessagePopup : public Component {
public:
    // A template may lack either text.
    Ref<Text> title;
    Ref<Text> description;
    Ref<Button> okButton;

    void Load(const std::string& t, const std::string& d);
    void Close();
    // False from the moment it starts to close.
    bool IsOpen() const;
};

class NotificationPopup final : public MessagePopup {};

// A warning.
class InformationPopup final : public MessagePopup {};

class ConfirmationPopup final : public MessagePopup {
public:
    Ref<Button> cancelButton;
    // Carried for the caller.
    std::string variable;

    void Load(const std::string& t, const std::string& d, const std::string& v = {});
};

}  // namespace snug
