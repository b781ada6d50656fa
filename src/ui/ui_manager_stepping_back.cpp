#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/interface_pointer.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/way_back.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// A button that the player could press now: nothing but its own popup or panel covers its middle.
// A list's catcher of taps beside it lies under the list itself.
bool IsWithinReach(const Button& button, const Object& holder) {
    const Vec2 middle = Rect::ScreenBoundsOf(button.Owner()).Centre();
    const Ref<Object> hit = HitInterface(middle).object;
    for (const Object* above = hit.Get(); above; above = above->Parent()) {
        if (above == &holder) {
            return true;
        }
    }
    return false;
}

// Later in the walk is nearer the front, as the canvases are drawn.
void FindFront(Object& object, WayBack*& front) {
    if (!object.IsActiveSelf()) {
        return;
    }
    if (const Popup* popup = object.Peek<Popup>(); popup && popup->IsClosing()) {
        return;
    }
    if (WayBack* declared = object.Peek<WayBack>()) {
        front = declared;
    }
    for (Object* child : object.Children()) {
        FindFront(*child, front);
    }
}

}  // namespace

void UIManager::StepBack() {
    WayBack* front = nullptr;
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        FindFront(canvas->Owner(), front);
    }
    if (!front) {
        return;
    }
    for (const Ref<Button>& button : front->buttons) {
        if (button->Owner().IsActive()) {
            if (button->interactable && IsWithinReach(*button, front->Owner())) {
                button->Click();
            }
            return;
        }
    }
}

}  // namespace snug
