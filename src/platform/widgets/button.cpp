/*
 * Turns presses and releases into operations, clicks and a shrinking animation. The two flags
 * steer `Squash`, which runs on after the release until the button has its size back.
 */
#include "platform/widgets/button.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {

SNUG_COMPONENT(Button, Control, SNUG_FIELDS(argument, pressOperation, releaseOperation, squash));

namespace {

constexpr float kSquashSeconds = 0.07f;

}  // namespace

void Button::Click() {
    const bool hadListeners = !onClick.IsEmpty();
    onClick.Invoke();
    // A listener may have removed the button, so that is checked before its operation is called.
    if (!IsGone() && !CallOperation(argument) && !hadListeners) {
        Log::Error("Nothing has the operation \"{}\" of a button",
                   operation.value_or(Owner().name));
    }
}

void Button::OnPress(Vec2) {
    _isHeld = _isDown = true;
    // A press during the recovery reuses the running routine; a second one would take the shrunken
    // scale for the resting one.
    if (squash != 0 && !_squashing.IsRunning()) {
        _squashing = Start(Squash());
    }
    if (!pressOperation.empty()) {
        Owner().SendUpwards(pressOperation, argument);
    }
}

void Button::OnHold(Vec2, bool isInside) {
    _isDown = isInside;
}

void Button::OnRelease(bool isInside) {
    _isHeld = _isDown = false;
    if (!releaseOperation.empty()) {
        Owner().SendUpwards(releaseOperation, argument);
    }
    if (isInside && !IsGone()) {
        Click();
    }
}

Routine Button::Squash() {
    const Vec2 rest = Owner().LocalScale();
    for (float depth = 0; _isHeld || depth > 0;) {
        // Held for 0.035 s, depth reaches 0.5, and a squash of 0.07 gives 0.965 of the size.
        depth = Clamp01(depth + (_isDown ? 1 : -1) * Time::RealDelta() / kSquashSeconds);
        Owner().SetLocalScale(rest * (1 - squash * depth));
        co_await NextFrame{};
    }
}

}  // namespace snug
