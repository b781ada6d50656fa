/*
 * Turns presses, drags and wheel notches into one offset along the scrolling axis, and moves the
 * content by it. Input changes only the offset and the velocity; after each frame the view glides
 * unless it is held, and then places the content and the thumb. Jumps from code lay the canvas out
 * first, because the range comes from the sizes of the last layout, and they end any glide.
 */
#include "platform/widgets/scroll_view.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/widgets/canvas.h"

namespace snug {

SNUG_COMPONENT(ScrollView, Control, SNUG_FIELDS(content, horizontal, thumb));

namespace {

// Rates are per second, and speeds in px a second.
constexpr float kFriction = 4;
constexpr float kSpringBack = 14;
constexpr float kFlickSmoothing = 20;
constexpr float kRestSpeed = 30;
// The share of a drag that the content follows once it is past an end.
constexpr float kOverpull = 0.35f;
constexpr float kShortestThumb = 60;

}  // namespace

void ScrollView::OnCreated() {
    Get<Rect>()->clip = true;
}

float ScrollView::Onwards(Vec2 step) const {
    return horizontal ? -step.x : step.y;
}

float ScrollView::MaxOffset() const {
    const Vec2 excess = content->Bounds().Size() - Rect::BoundsOf(Owner()).Size();
    return std::max(0.0f, horizontal ? excess.x : excess.y);
}

float ScrollView::NormalizedPosition() const {
    const float range = MaxOffset();
    return range > 0 ? 1 - Clamp01(_offset / range) : 1;
}

void ScrollView::SetNormalizedPosition(float position) {
    Canvas::LayOutNow();
    // `std::clamp` would let a NaN through to the content's position, so it is taken for the
    // start.
    JumpTo(std::isnan(position) ? 0 : (1 - position) * MaxOffset());
}

void ScrollView::ScrollTo(const Object& object) {
    Canvas::LayOutNow();
    Box box = Rect::BoundsOf(object);
    for (const Object* at = &object; at && at != &Owner(); at = at->Parent()) {
        box = at->LocalTransform().Apply(box);
    }
    const Box window = Rect::BoundsOf(Owner());
    // In a window from -100 to 100, an object from -160 to -120 gives 220 and 60, and the view
    // scrolls on by 60. One in sight gives 0, and of one longer than the window the start wins.
    const float toStart = Onwards(horizontal ? window.min - box.min : window.max - box.max);
    const float toEnd = Onwards(horizontal ? window.max - box.max : window.min - box.min);
    JumpTo(_offset + std::min(toStart, std::max(0.0f, toEnd)));
}

void ScrollView::JumpTo(float offset) {
    _offset = std::clamp(offset, 0.0f, MaxOffset());
    _velocity = 0;
    Place();
}

bool ScrollView::IsMoving() const {
    return std::abs(_velocity) > 4 * kRestSpeed;
}

void ScrollView::OnWheel(float notches) {
    // A glide covers its speed divided by the friction.
    _velocity += notches * kPixelsPerNotch * kFriction;
}

void ScrollView::OnPress(Vec2 point) {
    _isHeld = true;
    _velocity = 0;
    _lastPoint = point;
}

void ScrollView::OnHold(Vec2 point, bool) {
    float step = Onwards(point - std::exchange(_lastPoint, point));
    if (_offset < 0 || _offset > MaxOffset()) {
        step *= kOverpull;
    }
    _offset += step;
    // The floor keeps a very short frame from giving a huge speed. A pointer held still feeds in
    // zeros, so a pause before the release fades the flick.
    const float seconds = std::max(Time::RealDelta(), Time::kFrame / 4);
    _velocity = Lerp(_velocity, step / seconds, seconds * kFlickSmoothing);
}

void ScrollView::OnRelease(bool) {
    _isHeld = false;
}

void ScrollView::OnAfterFrame() {
    if (!_isHeld) {
        Glide();
    }
    Place();
}

void ScrollView::Glide() {
    const float seconds = Time::RealDelta();
    _offset += _velocity * seconds;
    const float allowed = std::clamp(_offset, 0.0f, MaxOffset());
    const bool isPastEnd = allowed != _offset;
    // In a frame of 1/60 s about 94% of the speed is left within the range, and about half past an
    // end.
    _velocity *= std::exp(-seconds * (isPastEnd ? 3 * kSpringBack : kFriction));
    if (std::abs(_velocity) < kRestSpeed) {
        _velocity = 0;
    }
    _offset = Lerp(_offset, allowed, seconds * kSpringBack);
    if (std::abs(_offset - allowed) < 0.5f) {
        _offset = allowed;
    }
}

void ScrollView::Place() {
    content->Owner().SetLocalPosition(horizontal ? Vec2(-_offset, 0) : Vec2(0, _offset));
    if (!thumb) {
        return;
    }
    const float range = MaxOffset();
    thumb->Owner().SetActive(range > 0 && !horizontal);
    const float track = std::max(1.0f, Rect::BoundsOf(Owner()).Size().y - thumb->margin.Total().y);
    // A track of 400 over a range of 600 gives a thumb of 160; at an offset of 150 it lies 60
    // down.
    thumb->size.y = std::max(kShortestThumb, track * track / (track + range));
    const float down = (track - thumb->size.y) * (1 - NormalizedPosition());
    thumb->Owner().SetLocalPosition(Vec2(thumb->Owner().LocalPosition().x, -down));
}

}  // namespace snug
