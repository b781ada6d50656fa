#pragma once

#include <string_view>

#include "platform/core/object.h"

namespace snug {

// The base of a panel that pops in; its object has a Popup too. It takes the message "Close".
class PopupPanel : public Component {
public:
    virtual void Close();
};

// The base of the home screen's six tabs, which are made once and then only hidden and shown. It
// takes the message "Close".
class TabPanel : public Component {
public:
    // At the first opening, and at each later one.
    virtual void Load() = 0;
    virtual void ReLoad() = 0;
    void Close();
};

// The sound of nearly every button, or another.
void PlayTapSound(std::string_view name = "BubbleButton");

class Button;
// Makes a button work and look normal, or neither.
void SetAvailable(Button& button, bool isAvailable);
// Writes the text at or below a component's object.
void SetLabel(const Component& holder, std::string text);

}  // namespace snug
