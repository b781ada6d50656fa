/*
 * A press records where it landed in the world, and the release clicks only if the pointer has not
 * dragged, is not over the interface and is still near that spot.
 */
#include "ui/common/t_sprite_button.h"

#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "ui/common/panel.h"

namespace snug {

SNUG_COMPONENT(TSpriteButton, Component, SNUG_FIELDS(operation, interactable, isMouseDown));

namespace {

// In units.
constexpr float kClickReach = 1;

}  // namespace

void TSpriteButton::OnPointerDown() {
    clickPos = Input::WorldPosition();
    if (isMouseDown) {
        Click();
    }
}

void TSpriteButton::OnPointerUp() {
    if (!IsPointerOverUIObject() && !Input::HasPointerDragged() &&
        Distance(Input::WorldPosition(), clickPos) < kClickReach) {
        Click();
    }
}

bool TSpriteButton::IsPointerOverUIObject() {
    return Input::IsPointerOverInterface();
}

void TSpriteButton::Click() {
    if (!interactable) {
        return;
    }
    // Listeners run before the operation is sent up, so their changes are already in place for it.
    PlayTapSound();
    onClick.Invoke();
    if (!operation.empty()) {
        Owner().SendUpwards(operation);
    }
}

}  // namespace snug
