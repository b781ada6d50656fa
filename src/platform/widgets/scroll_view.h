#pragma once

#include "platform/widgets/control.h"
#include "platform/widgets/rect.h"

namespace snug {

// A window onto a longer `content`, which the player drags, flicks or turns the wheel over. It
// clips, and what is out of sight is neither laid out nor painted.
class ScrollView final : public Control {
public:
    static constexpr float kPixelsPerNotch = 160;

    // A child whose pivot and anchor are at the top, or at the left if the view is horizontal.
    Ref<Rect> content;
    bool horizontal = false;
    // An optional child, anchored at the top with its pivot there, that marks the place.
    Ref<Rect> thumb;

    // 1 shows the content's start (its top or left) and 0 its end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    // Scrolls just far enough to show an object of the content.
    void ScrollTo(const Object& object);
    bool IsMoving() const;

    void OnWheel(float notches);

    void OnCreated() override;
    void OnAfterFrame() override;
    void OnPress(Vec2 point) override;
    void OnHold(Vec2 point, bool isInside) override;
    void OnRelease(bool isInside) override;

private:
    // A length along the axis, counted in the direction in which a drag scrolls onwards.
    float Onwards(Vec2 step) const;
    float MaxOffset() const;
    void JumpTo(float offset);
    void Glide();
    void Place();

    // How far it has scrolled; beyond its range while it is pulled past an end.
    float _offset = 0;
    float _velocity = 0;
    bool _isHeld = false;
    Vec2 _lastPoint{0};
};

}  // namespace snug
