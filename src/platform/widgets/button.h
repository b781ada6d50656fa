#pragma once

#include <string>

#include "platform/widgets/control.h"

namespace snug {

// Clicks when it is pressed and then released on itself. A click calls the listeners and then the
// operation; one that reaches neither is logged as an error.
class Button : public Control {
public:
    Listeners onClick;
    // Goes with the operation.
    MessageArgument argument;
    // Further operations, called when it is pressed and when it is let go, wherever that is.
    std::string pressOperation;
    std::string releaseOperation;
    // The share of its size that it shrinks by while it is held.
    float squash = 0.07f;

    // As if the player had clicked it.
    void Click();

    void OnPress(Vec2 point) override;
    void OnHold(Vec2 point, bool isInside) override;
    void OnRelease(bool isInside) override;

private:
    Routine Squash();

    bool _isDown = false;
    bool _isHeld = false;
    RoutineHandle _squashing;
};

}  // namespace snug
