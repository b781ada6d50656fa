#pragma once

#include "platform/core/object.h"

namespace snug {

// Pops its object in over a tint that covers the screen and keeps the pointer from all behind it.
// It opens when it is created, and runs on real time, so it works while the game is paused. It
// takes no messages: a close button calls the `Close` of the panel's own component.
class Popup : public Component {
public:
    static constexpr float kSecondsToRemoval = 0.5f;

    Color backgroundColor = Color::Hex(0x3A1F2E, 0.66f);

    // Starts the animation from nothing, even while it is closing.
    void Open();
    // Animates it out, and removes the object half a second later. It takes no input meanwhile.
    void Close();
    bool IsClosing() const { return _isClosing; }
    bool IsAnimating() const { return _animation.IsRunning(); }
    // The tint as far as it has faded in.
    Color ShownBackground() const;

    void OnCreated() override { Open(); }

private:
    Routine PopIn();
    Routine PopOut();

    bool _isClosing = false;
    float _presence = 0;
    RoutineHandle _animation;
};

}  // namespace snug
