/*
 * Turns the pointer's press, its sliding off and back on, and its release into Animator states,
 * while the clips' events call back to click and to return to "Normal".
 */
#include "ui/common/animated_button.h"

#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "ui/common/panel.h"

namespace snug {

SNUG_COMPONENT(AnimatedButton, Button,
               SNUG_MESSAGES(OnPressedAnimationFinished, ResetToNormalState));

void AnimatedButton::OnPress(Vec2 point) {
    Button::OnPress(point);
    _pointerInside = true;
    Press();
}

void AnimatedButton::OnHold(Vec2, bool isInside) {
    // Acts only when the pointer crosses the edge, not in each call while it is held.
    if (std::exchange(_pointerInside, isInside) != isInside) {
        isInside ? Press() : Unpress();
    }
}

void AnimatedButton::OnRelease(bool isInside) {
    Unpress();
    Button::OnRelease(isInside);
}

void AnimatedButton::ResetToNormalState() {
    Get<Animator>()->Play("Normal");
}

void AnimatedButton::Press() {
    PlayTapSound();
    // Until "Normal" is back, a new press sounds but does not restart the clip.
    if (Get<Animator>()->State() == "Normal") {
        Get<Animator>()->Play("Pressed");
    }
}

void AnimatedButton::Unpress() {
    if (Get<Animator>()->State() == "Pressed") {
        Get<Animator>()->Play("Unpressed");
    }
}

}  // namespace snug
