#include "house/pet/char_collider.h"

#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

bool IsTeasing(const CharController& pet) {
    return pet.actionType == ActionType::Tease || pet.actionType == ActionType::Teased;
}

bool Notices(const CharController& pet, const CharController& other) {
    const bool isOtherFree = !other.equipment && other.actionType != ActionType::Hold &&
                             other.actionType != ActionType::OnGift && !IsTeasing(other);
    return pet.actionType == ActionType::Mouse ||
           (pet.isMoving && !pet.equipment && !IsTeasing(pet) && isOtherFree);
}

}  // namespace

SNUG_COMPONENT(CharCollider, Component);

void CharCollider::OnCreated() {
    character = Owner().GetInParents<CharController>();
}

void CharCollider::OnFrame() {
    const bool isSeated = character->Interaction() == InteractType::Equipment;
    if (isSeated || character->Interaction() == InteractType::None) {
        Owner().SetLocalPosition(Vec2(0));
    } else {
        SetPosition(character->GroundPosition());
    }
}

void CharCollider::OnContactBegin(Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "Equipment") {
        Touch(other.Owner().GetInParents<BaseFloorItem>());
    } else if (tag == "Pet") {
        Meet(other.Owner().GetInParents<CharController>());
    } else if (tag == "Mouse") {
        character->OnMouse();
    } else if (tag == "Water" && character->isMoving) {
        character->OnFall();
    } else if (tag == "Car" && character->actionType == ActionType::Patrol) {
        character->OnStop();
    } else if (tag == "Break") {
        character->OnSupprised();
    }
}

// What has been removed is none by now, and so matches the stale entries of the lists.
void CharCollider::OnContactEnd(Collider& other) {
    if (other.Tag() == "Pet") {
        std::erase(pets, other.Owner().GetInParents<CharController>());
    } else if (other.Tag() == "Equipment") {
        const Ref<BaseFloorItem> item = other.Owner().GetInParents<BaseFloorItem>();
        std::erase(items, item);
        if (character->actionType == ActionType::Hold) {
            if (item) {
                item->OffHighlight();
            }
            CheckHighlight();
        }
    }
}

void CharCollider::Meet(const Ref<CharController>& other) {
    if (!other) {
        return;
    }
    pets.push_back(other);
    if (!Notices(*character, *other)) {
        return;
    }
    const int roll = Random::Int(0, 100);
    if (roll < 10) {
        character->OnStop();
    } else if (roll < 20) {
        character->OnLove();
    } else if (roll < 30) {
        other->OnTease(character);
        character->OnTeased();
    }
}

void CharCollider::Touch(const Ref<BaseFloorItem>& item) {
    if (item) {
        items.push_back(item);
        CheckHighlight();
    }
}

Ref<BaseFloorItem> CharCollider::FirstItem() const {
    Ref<BaseFloorItem> first;
    for (const Ref<BaseFloorItem>& item : items) {
        if (item && !item->anchorPoints.empty()) {
            return item;
        }
        first = first ? first : item;
    }
    return first;
}

// Only the item that it would land on lights up, and only while it is in the hand.
void CharCollider::CheckHighlight() {
    if (character->Interaction() != InteractType::Drag) {
        return;
    }
    OffAllItem();
    if (const Ref<BaseFloorItem> item = FirstItem()) {
        item->OnHighlight();
    }
}

void CharCollider::OffAllItem() {
    for (const Ref<BaseFloorItem>& item : items) {
        if (item) {
            item->OffHighlight();
        }
    }
}

}  // namespace snug
