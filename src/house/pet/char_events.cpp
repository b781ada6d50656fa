/*
 * Turns outside happenings, such as a press, a call or a toy on offer, into the pet's next action.
 * A handler with conditions tests the pet's present state first and then goes through Interrupt,
 * which leaves the current item and raises the abort flag before it stores the new action. The
 * gift and table handlers set the action themselves, and OnArrived only marks the end of a walk
 * without touching the action.
 */
#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_interact.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

// In a hundred steps into water.
constexpr int kSlipChance = 29;

}  // namespace

using Action = ActionType;

bool CharController::IsDoing(std::initializer_list<ActionType> actions) const {
    return std::ranges::count(actions, actionType) > 0;
}

bool CharController::CanBeDistracted() const {
    return !equipment &&
           !IsDoing({Action::Health, Action::Hold, Action::Physic, Action::Tease, Action::Teased});
}

// Does not stop the running routine itself: its steps see the flag at their next check. The
// animation speed is reset here because SetPace may have changed it.
void CharController::Abort() {
    JumpOut();
    anim->speed = 1;
    isAbort = true;
}

// Nothing reaches a pet that is still in its gift box.
void CharController::Interrupt(ActionType next) {
    if (actionType != Action::Init) {
        Abort();
        actionType = next;
    }
}

void CharController::OnHold() {
    Interrupt(Action::Hold);
    agent->Stop();
}

void CharController::OnToy(const Ref<BaseFloorItem>& item) {
    const bool isFreeToy =
        item && item->itemType == ItemType::Toy &&
        (item->state == EquipmentState::Idle || item->state == EquipmentState::Hold);
    if (!isFreeToy || equipment || Interaction() == InteractType::Drag ||
        IsDoing({Action::Health, Action::Physic, Action::Supprised, Action::Toy, Action::OnCall,
                 Action::OnGift, Action::Init})) {
        return;
    }
    Interrupt(Action::Toy);
    // Set after Interrupt, whose JumpOut releases whatever item the pet has; set earlier, the new
    // toy would be released at once.
    lastEquipment = equipment = item;
    item->AddPet(this);
}

void CharController::OnCall() {
    if (!IsDoing({Action::Health, Action::Hold, Action::Physic})) {
        Interrupt(Action::OnCall);
    }
}

void CharController::OnLove() {
    if (actionType != Action::Hold) {
        Interrupt(Action::Love);
    }
}

void CharController::OnTease(const Ref<CharController>& other) {
    if (CanBeDistracted()) {
        petTarget = other;
        Interrupt(Action::Tease);
    }
}

void CharController::OnTeased() {
    if (CanBeDistracted()) {
        Interrupt(Action::Teased);
    }
}

void CharController::OnSupprised() {
    if (CanBeDistracted()) {
        Interrupt(Action::Supprised);
    }
}

void CharController::OnEquipment(StatValueType type) {
    Interrupt(GetActionType(type));
}

// Calls Abort directly, so that it also takes effect in Init, where Interrupt would do nothing.
void CharController::OnGift() {
    Abort();
    actionType = Action::OnGift;
}

// No JumpOut here, so the pet keeps its item and its place when the flag goes up.
void CharController::OnTable() {
    actionType = Action::OnTable;
    isAbort = true;
}

void CharController::OnFall() {
    // Only a pet still on its way, with both Health and Physic above zero, gets to the roll.
    if (IsDoing({Action::Health, Action::Hold, Action::Physic, Action::Toy}) || isArrived ||
        stats.GetValue(StatValueType::Health) <= 0 || stats.GetValue(StatValueType::Physic) <= 0) {
        return;
    }
    if (Random::Percent(kSlipChance)) {
        Interrupt(Action::Fall);
    }
}

void CharController::OnStop() {
    if (!IsDoing({Action::Stop, Action::Hold}) && !isArrived) {
        Interrupt(Action::Stop);
    }
}

void CharController::OnMouse() {
    if (Interaction() == InteractType::None && actionType == Action::Patrol &&
        (Is(PetType::Dog) || Is(PetType::Cat))) {
        Interrupt(Action::Mouse);
    }
}

// A pet that is falling towards the item finishes its fall.
void CharController::OnEquipmentRemoved() {
    if (actionType == Action::Hold) {
        ReleaseEquipment();
    } else {
        Interrupt(Action::Stop);
    }
}

void CharController::OnArrived() {
    isArrived = true;
}

}  // namespace snug
