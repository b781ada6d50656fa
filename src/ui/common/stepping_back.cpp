#include "ui/common/stepping_back.h"

#include <array>
#include <string_view>

#include "platform/gfx/screen.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/interface_pointer.h"
#include "platform/widgets/rect.h"

namespace snug {
namespace {

// In the order in which they are preferred, where a popup has both.
constexpr std::array<std::string_view, 2> kWaysBack = {"Cancel", "Close"};
// The list of choices that a drop-down opens.
constexpr std::string_view kOpenList = "DropdownList";

// A button that the player could press now: nothing covers its middle.
bool IsWithinReach(Button& button) {
    const Vec2 middle = Rect::ScreenBoundsOf(button.Owner()).Centre();
    return HitInterface(middle).control.Get() == &button;
}

// Later in the walk is nearer the front, as the canvases are drawn.
void FindWayBack(Object& object, Button*& found, std::string_view name) {
    if (!object.IsActiveSelf()) {
        return;
    }
    if (Button* button = object.Peek<Button>(); button && object.name == name) {
        found = IsWithinReach(*button) ? button : found;
    }
    for (Object* child : object.Children()) {
        FindWayBack(*child, found, name);
    }
}

}  // namespace

void StepBack() {
    // An open drop-down list stands over everything, and a tap beside it closes it.
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        if (const Ref<Object> list = canvas->Owner().Find(kOpenList);
            list && list->IsActiveSelf()) {
            list->Get<Button>()->Click();
            return;
        }
    }
    for (const std::string_view name : kWaysBack) {
        Button* found = nullptr;
        for (const Ref<Canvas>& canvas : Canvas::All()) {
            FindWayBack(canvas->Owner(), found, name);
        }
        if (found) {
            found->Click();
            return;
        }
    }
    // A popup that waits for a choice stands over the middle of the screen.
    const bool isSceneInFront = !HitInterface(Screen::Size() / 2.0f).object;
    if (isSceneInFront && SceneBack::current) {
        SceneBack::current->OnBack();
    }
}

}  // namespace snug
