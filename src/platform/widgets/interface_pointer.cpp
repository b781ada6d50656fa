/*
 * Finds what is under the pointer and carries a press from Press through Hold to Release or
 * Cancel. The hit test walks the canvases and their objects from front to back, and the nearest
 * control at or above the hit gets the press. `_held` is the control that has it now, while
 * `_pressed` stays the object first hit, from which a scroll view is sought once the pointer
 * drags. Whichever way a press ends, the held control gets one OnRelease.
 */
#include "platform/widgets/interface_pointer.h"

#include <ranges>

#include "platform/input/input.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/scroll_view.h"

namespace snug {
namespace {

Control* ControlOn(const Object& object) {
    Control* control = object.Peek<Control>();
    // A disabled control is looked through, but one that is merely not interactable still counts.
    return control && control->IsEnabled() ? control : nullptr;
}

bool StopsPointer(const Object& object) {
    const Image* image = object.Peek<Image>();
    return ControlOn(object) || (image && image->IsEnabled() && image->blocksPointer);
}

// `point` is in the parent's space.
Object* Frontmost(Object& object, Vec2 point, Vec2 parentSize) {
    // A popup's tint covers the screen, so all that misses its parts stops there.
    Object* backdrop = object.Peek<Popup>() ? &object : nullptr;
    const Affine transform = object.LocalTransform();
    // An object scaled to 0, as a popup is when it starts to open, has no inverse to take the
    // point through.
    if (transform.Determinant() == 0) {
        return backdrop;
    }
    const Rect* rect = object.Peek<Rect>();
    // Without a Rect, an object stands in for its parent's box, centred on its own origin.
    const Box bounds = rect ? rect->Bounds() : Box::Around({0, 0}, parentSize);
    const Vec2 local = transform.Inverse().Apply(point);
    const bool isInside = bounds.Contains(local);
    // Children may reach outside their parent's box, so a miss rules them out only where the box
    // clips.
    if (isInside || !rect || !rect->clip) {
        for (Object* child : object.Children() | std::views::reverse) {
            Object* hit = child->IsActiveSelf() ? Frontmost(*child, local, bounds.Size()) : nullptr;
            if (hit) {
                return hit;
            }
        }
    }
    return isInside && StopsPointer(object) ? &object : backdrop;
}

bool TakesInput(const Object& object) {
    const Ref<Popup> popup = object.GetInParents<Popup>();
    return object.IsActive() && !(popup && popup->IsClosing());
}

// The nearest one that scrolls along the step, or else simply the nearest.
ScrollView* ScrollViewFor(const Object& object, Vec2 step) {
    ScrollView* nearest = nullptr;
    for (const Object* at = &object; at && TakesInput(*at); at = at->Parent()) {
        ScrollView* view = at->Peek<ScrollView>();
        if (!view || !view->interactable) {
            continue;
        }
        // A step of (30, 5) seeks a horizontal view and (5, 30) a vertical one. A tie, such as the
        // (0, 0) of a press, seeks a vertical one.
        if (view->horizontal == (std::abs(step.x) > std::abs(step.y))) {
            return view;
        }
        nearest = nearest ? nearest : view;
    }
    return nearest;
}

}  // namespace

InterfaceHit HitInterface(Vec2 screenPoint) {
    const std::vector<Ref<Canvas>> canvases = Canvas::All();
    for (const Ref<Canvas>& canvas : canvases | std::views::reverse) {
        Object* hit = Frontmost(canvas->Owner(), Canvas::FromScreen(screenPoint), Canvas::Size());
        if (!hit) {
            continue;
        }
        Control* control = nullptr;
        // In a closing popup the hit is still returned, but without a control: the press does
        // nothing, yet does not reach what is behind. A control that is not interactable ends the
        // search too, so the press does not pass to one above it.
        for (Object* at = TakesInput(*hit) ? hit : nullptr; at && !control; at = at->Parent()) {
            control = ControlOn(*at);
        }
        return {hit, control};
    }
    return {};
}

bool InterfacePointer::Press(Vec2 point) {
    const InterfaceHit hit = HitInterface(point);
    // Comes before the test for a hit, so that a press on the world ends the editing as well.
    if (const auto field = InputField::Focused(); field && field.Get() != hit.control.Get()) {
        field->EndEditing();
    }
    _pressed = hit.object;
    _pressPoint = point;
    _mayScroll = true;
    if (!hit.object) {
        return false;
    }
    // A press on a gliding list only stops it.
    ScrollView* view = ScrollViewFor(*hit.object, {0, 0});
    if (view && view->IsMoving()) {
        Grab(*view, point);
    } else if (hit.control && hit.control->interactable) {
        Grab(*hit.control, point);
    }
    return true;
}

void InterfacePointer::Grab(Control& control, Vec2 point) {
    _held = &control;
    control.OnPress(Canvas::FromScreen(point));
}

void InterfacePointer::Hold(Vec2 point) {
    // The control may be switched off, or its popup begin to close, in the middle of a press.
    if (_held && !(_held->interactable && TakesInput(_held->Owner()))) {
        Cancel();
    }
    // The exchange runs only once the pointer has dragged, so the offer is made a single time,
    // with the direction that the drag has then.
    if (Input::HasPointerDragged() && std::exchange(_mayScroll, false)) {
        OfferToScrollView(point);
    }
    if (_held) {
        _held->OnHold(Canvas::FromScreen(point), IsInside(point));
    }
}

void InterfacePointer::OfferToScrollView(Vec2 point) {
    if (!_pressed || (_held && _held->KeepsDrag())) {
        return;
    }
    ScrollView* view = ScrollViewFor(*_pressed, point - _pressPoint);
    if (view && view != _held.Get()) {
        Cancel();
        // Starts from the first point and not the present one, so that the view also gets the
        // distance already dragged.
        Grab(*view, _pressPoint);
    }
}

bool InterfacePointer::IsInside(Vec2 point) const {
    // A button shrinks under the finger, which must not cost a tap at its edge.
    return !Input::HasPointerDragged() || HitInterface(point).control == _held;
}

void InterfacePointer::Release(Vec2 point) {
    // Takes in the last movement first, which may still cancel the press or hand it to a scroll
    // view.
    Hold(point);
    const bool isInside = IsInside(point);
    // `_held` is emptied before the call, so that a Cancel from within OnRelease finds nothing to
    // release again.
    if (const Ref<Control> held = std::exchange(_held, nullptr)) {
        held->OnRelease(isInside);
    }
}

void InterfacePointer::Cancel() {
    if (const Ref<Control> held = std::exchange(_held, nullptr)) {
        held->OnRelease(false);
    }
}

void InterfacePointer::Wheel(Vec2 point, Vec2 notches) {
    const InterfaceHit hit = HitInterface(point);
    if (ScrollView* view = hit.object ? ScrollViewFor(*hit.object, notches) : nullptr) {
        view->OnWheel(notches.x - notches.y);
    }
}

}  // namespace snug
