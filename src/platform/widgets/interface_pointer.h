#pragma once

#include "platform/widgets/control.h"

namespace snug {

// What of the interface is under a point.
struct InterfaceHit {
    // The frontmost thing that stops the pointer; none where the world shows through.
    Ref<Object> object;
    // The nearest control at or above it; none if there is none, or if it takes no input now.
    Ref<Control> control;
};

InterfaceHit HitInterface(Vec2 screenPoint);

// Takes the pointer's presses to the controls, and hands a drag over to the list that it is in.
// Points are screen pixels.
class InterfacePointer {
public:
    // False when the interface is not under the point.
    bool Press(Vec2 point);
    // Each frame of a press.
    void Hold(Vec2 point);
    void Release(Vec2 point);
    // Ends a press without a click.
    void Cancel();
    static void Wheel(Vec2 point, Vec2 notches);

private:
    void Grab(Control& control, Vec2 point);
    void OfferToScrollView(Vec2 point);
    bool IsInside(Vec2 point) const;

    Ref<Object> _pressed;
    Ref<Control> _held;
    Vec2 _pressPoint{0};
    bool _mayScroll = false;
};

}  // namespace snug
