/*
 * Carries a pet from the moment it is picked up until it has landed. Hold runs the steps in order:
 * FollowPointer trails the finger, ChooseLanding sets dropPosition and perhaps equipment,
 * FallToDropPosition brings the pet down, and CheckEnviroment takes up the item's use. During the
 * fall equipment is only a plan, because the item hears of the pet through AddPet after the
 * landing.
 */
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/motion.h"
#include "house/pet/char_collider.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_interact.h"
#include "house/pet/char_scale.h"
#include "platform/anim/animator.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

// The share of the way to the finger, or to the landing point, that it covers in a second.
constexpr float kTrailRate = 5;
constexpr float kLeastTurn = 0.02f;

constexpr float kLongestFall = 5;

bool IsBowl(const BaseFloorItem& item) {
    return item.itemType == ItemType::Food || item.itemType == ItemType::Water;
}

bool TakesUnwellPets(const BaseFloorItem& item) {
    constexpr ItemType kRestful[] = {ItemType::Bath, ItemType::Bed, ItemType::Toilet,
                                     ItemType::Table};
    return std::ranges::count(kRestful, item.itemType) > 0;
}

}  // namespace

// A quick tap may be over before this starts; the pet is then simply put down again.
Routine CharController::Hold() {
    // Frees the old seat first. It also leaves equipment empty, which ChooseLanding relies on when
    // it puts the pet beside an item.
    ReleaseEquipment();
    TarnManager::instance->PlaySound("Drag");
    ItemManager::instance->SetCameraTarget(Owner());
    anim->Play("Hold");
    co_await FollowPointer();

    const bool isBeside = ChooseLanding();
    co_await FallToDropPosition(isBeside || !equipment || IsBowl(*equipment));
    ItemManager::instance->ResetCameraTarget();
    if (isAbort) {
        // Caught again on the way down.
        equipment = nullptr;
        co_return;
    }
    CheckEnviroment();
    PlaySound("whoosh_swish_med_03");
    co_await DoAnim("Drop");
}

Routine CharController::FollowPointer() {
    while (Interaction() == InteractType::Drag) {
        const ItemManager& house = *ItemManager::instance;
        const Vec2 wanted = Input::WorldPosition() - charInteract->dragOffset;
        const Range reach{house.gardenBoundY.min, charScale->maxHeight};
        const Vec2 hand(house.gardenBoundX.Clamp(wanted.x), reach.Clamp(wanted.y));
        // At 60 frames a second this covers 5 / 60, about 8 percent, of the remaining way per
        // frame, so the pet slows down as it nears the hand.
        const Vec2 next = Lerp(Vec2(Position()), hand, kTrailRate * Time::Delta());
        // Smaller sideways steps don't turn it, or it could flip to and fro while almost still.
        if (std::abs(next.x - Position().x) > kLeastTurn) {
            LookToTarget(next);
        }
        agent->SetPosition(next);
        // A second press while it is still in the hand asks for nothing new.
        isAbort = isAbort && actionType != ActionType::Hold;
        co_await EndOfFrame();
    }
}

// Returns true when the pet must land beside the item, because the item is busy or does not take
// unwell pets. Without an endPoint the pet then comes down at its shadow.
bool CharController::ChooseLanding() {
    dropPosition = charScale->scalePosition;
    const Ref<BaseFloorItem> item = charCollider->ItemBelow();
    if (!item || item->anchorPoints.empty()) {
        equipment = item;
        return false;
    }
    if (item->IsBusy() || (IsUnwell() && !TakesUnwellPets(*item))) {
        dropPosition = item->endPoint ? item->endPoint->Position() : dropPosition;
        return true;
    }
    equipment = item;
    dropPosition = item->GetAnchorPoint(this)->Position();
    return false;
}

Routine CharController::FallToDropPosition(bool landsOnFloor) {
    float speed = 0;
    for (float time = 0; Interaction() == InteractType::Drop && !isAbort; time += Time::Delta()) {
        const Vec3 at = agent->Position();
        // Any of three things ends the fall: reaching the target's height, having no height left
        // above the floor, or five seconds gone by.
        if (at.y <= dropPosition.y || charScale->height <= 0 || time >= kLongestFall) {
            HopTo({Vec2(dropPosition), at.z});
            if (landsOnFloor) {
                charScale->StandAt(dropPosition);
            }
            CompleteDrop();
            break;
        }
        speed = FallFaster(speed);
        agent->SetPosition(Vec2(Lerp(at.x, dropPosition.x, kTrailRate * Time::Delta()),
                                at.y - speed * Time::Delta()));
        co_await EndOfFrame();
    }
}

// Takes up what the item that it has landed on is for, unless its seat went during the fall.
void CharController::CheckEnviroment() {
    const Ref<BaseFloorItem> item = std::exchange(equipment, nullptr);
    if (!item || (item->IsBusy() && !item->anchorPoints.empty())) {
        return;
    }
    const bool isTable = item->itemType == ItemType::Table;
    if (isTable || GameManager::IsEquipmentStatType(item->itemType)) {
        equipment = item;
        item->AddPet(this);
        actionType = isTable ? ActionType::OnTable : GetActionType(item->itemType);
        // With isAbort set, CheckAbort keeps the actionType chosen above, so the item's action
        // starts next; otherwise it would be reset to None and the pet would decide for itself.
        isAbort = true;
    }
    lastEquipment = equipment;
}

}  // namespace snug
