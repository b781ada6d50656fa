/*
 * Animates a popup's scale and tint with two routines that share `_presence`, the progress from 0
 * to 1. Open and Close stop the running one before they start the other, so only one drives it.
 */
#include "platform/widgets/popup.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {

SNUG_COMPONENT(Popup, Component, SNUG_FIELDS(backgroundColor));

namespace {

constexpr float kSecondsIn = 0.28f;
constexpr float kSecondsOut = 0.22f;

// From 0 to 1, swinging a little past 1 near the end.
float Overshoot(float share) {
    // Gives 0 at 0, 1.05 at 0.5 and exactly 1 at 1.
    constexpr float kSwing = 1.4f;
    const float left = share - 1;
    return 1 + left * left * ((kSwing + 1) * left + kSwing);
}

}  // namespace

void Popup::Open() {
    _isClosing = false;
    // Stopping a PopOut also calls off the removal at its end.
    _animation.Stop();
    _animation = Start(PopIn());
}

void Popup::Close() {
    if (!std::exchange(_isClosing, true)) {
        _animation.Stop();
        _animation = Start(PopOut());
    }
}

Color Popup::ShownBackground() const {
    return backgroundColor.WithAlpha(backgroundColor.a * _presence);
}

Routine Popup::PopIn() {
    _presence = 0;
    Owner().SetLocalScale(0);
    while (_presence < 1) {
        co_await NextFrame{};
        _presence = Clamp01(_presence + Time::RealDelta() / kSecondsIn);
        Owner().SetLocalScale(Overshoot(_presence));
    }
}

Routine Popup::PopOut() {
    for (float elapsed = 0; elapsed < kSecondsToRemoval; elapsed += Time::RealDelta()) {
        co_await NextFrame{};
        // Counts down from wherever the opening had got to, so closing early makes no jump. The
        // tint is gone after at most 0.22 seconds, and the loop then waits out the rest.
        _presence = Clamp01(_presence - Time::RealDelta() / kSecondsOut);
        Owner().SetLocalScale(_presence > 0 ? Overshoot(_presence) : 0);
    }
    Owner().Remove();
}

}  // namespace snug
