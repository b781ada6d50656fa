/*
 * Turns presses on a pet into dragging, dropping and tapping. A press starts a drag at once and
 * notes the time and place; the release turns the drag into a drop and then decides from those
 * notes whether it was also a tap, which opens the info panel.
 */
#include "house/pet/char_interact.h"

#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "house/pet/char_controller.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"

namespace snug {
namespace {

constexpr float kTapReach = 1;

}  // namespace

SNUG_COMPONENT(CharInteract, Component, SNUG_FIELDS(maxClickTime));

void CharInteract::OnCreated() {
    _character = Get<CharController>();
}

void CharInteract::OnPointerDown() {
    if (GameManager::instance->isGuest || _character->actionType == ActionType::Init) {
        return;
    }
    OnDrag();
    _isMouseDown = true;
    _holdPosition = Input::WorldPosition();
    _pressTime = Time::Now();
}

void CharInteract::OnPointerUp() {
    // Clears the flag and ignores a release whose press was refused, as for a guest.
    if (!std::exchange(_isMouseDown, false)) {
        return;
    }
    dragOffset = Vec2(0);
    // Even after a tap, since the pet may have been caught in the air.
    if (interactType == InteractType::Drag) {
        interactType = InteractType::Drop;
    }
    const bool isStill =
        !Input::HasPointerDragged() || Distance(Input::WorldPosition(), _holdPosition) < kTapReach;
    if (Time::Now() - _pressTime < maxClickTime && isStill) {
        OnClick();
    }
}

void CharInteract::OnDrag() {
    dragOffset = Input::WorldPosition() - Vec2(Position());
    // Must precede the change to Drag: JumpOut, reached through here, hops off an item only while
    // the interaction is still Equipment.
    OnHold();
    interactType = InteractType::Drag;
}

void CharInteract::OnHold() {
    _character->OnHold();
}

void CharInteract::OnClick() {
    if (ScreensLink::current) {
        ScreensLink::current->OnPetInfoPanel(_character->playerPet);
    }
}

}  // namespace snug
