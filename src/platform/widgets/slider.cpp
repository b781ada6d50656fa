/*
 * Follows the player's drags and taps with `value`, and eases the fill and the handle after it
 * once a frame. Input goes through `Change`, which calls the operation only if the value differs.
 */
#include "platform/widgets/slider.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect.h"

namespace snug {

SNUG_COMPONENT(Slider, Control, SNUG_FIELDS(value, isSwitch, fill, handle));

namespace {

constexpr float kEasePerSecond = 24;

}  // namespace

float Slider::Travel() const {
    const float handleWidth = handle ? handle->size.x : 0;
    // The handle's width is left out so that it stays inside at both ends; `OnHold` divides by the
    // result, hence the minimum.
    return std::max(1.0f, Rect::BoundsOf(Owner()).Size().x - handleWidth);
}

void Slider::OnAfterFrame() {
    value = Clamp01(value);
    _shown = Lerp(_shown.value_or(value), value, Time::RealDelta() * kEasePerSecond);
    if (fill) {
        fill->fillAmount = *_shown;
    }
    if (handle) {
        Object& knob = handle->Owner();
        knob.SetLocalPosition(Vec2((*_shown - 0.5f) * Travel(), knob.LocalPosition().y));
    }
}

void Slider::OnHold(Vec2 point, bool) {
    // Without this a tap would set the switch to the side touched, and `OnRelease` would then flip
    // it again.
    if (isSwitch && !Input::HasPointerDragged()) {
        return;
    }
    const float x = Owner().WorldTransform().Inverse().Apply(point).x;
    const float share = Clamp01((x - Rect::BoundsOf(Owner()).Centre().x) / Travel() + 0.5f);
    Change(isSwitch ? std::round(share) : share);
}

void Slider::OnRelease(bool isInside) {
    if (isSwitch && isInside && !Input::HasPointerDragged()) {
        Change(1 - std::round(value));
    }
}

void Slider::Change(float to) {
    if (to != value) {
        value = to;
        CallOperation(value);
    }
}

}  // namespace snug
