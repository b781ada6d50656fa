#pragma once

#include "platform/widgets/button.h"

namespace snug {

// A button that sounds as it goes down, and whose Animator shows the press in the states "Normal",
// "Pressed" and "Unpressed".
class AnimatedButton final : public Button {
public:
    AnimatedButton() { squash = 0; }

    void OnPress(Vec2 point) override;
    void OnHold(Vec2 point, bool isInside) override;
    void OnRelease(bool isInside) override;

    // For the clips' events.
    void OnPressedAnimationFinished() { Click(); }
    void ResetToNormalState();

private:
    void Press();
    void Unpress();

    bool _pointerInside = false;
};

}  // namespace snug
