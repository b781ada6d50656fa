#include "house/pet/char_collider.h"

#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_interact.h"
#include "house/pet/char_scale.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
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
    _depth = Get<BoxCollider>()->size.y;
}

// In the hand it reaches from the shadow up to the finger: players aim with either, or between.
void CharCollider::OnFrame() {
    const InteractType interaction = character->Interaction();
    float lift = 0;
    if (interaction == InteractType::Drag) {
        const float grip = Input::HasPointerDragged() ? character->charInteract->dragOffset.y : 0;
        lift = character->charScale->height + std::max(0.0f, grip);
    }
    Owner().SetLocalScale({1, 1 + lift / character->Owner().LocalScale().y / _depth});
    if (interaction == InteractType::None || interaction == InteractType::Equipment) {
        Owner().SetLocalPosition(Vec2(0));
    } else {
        SetPosition(character->GroundPosition() + Vec2(0, lift / 2));
    }
    CheckHighlight();
}

void CharCollider::OnContactBegin(Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "Equipment") {
        items.push_back(other.Owner().GetInParents<BaseFloorItem>());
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
        std::erase(items, other.Owner().GetInParents<BaseFloorItem>());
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

Ref<BaseFloorItem> CharCollider::ItemBelow() const {
    const auto unsuitability = [this](const Ref<BaseFloorItem>& item) {
        return std::pair(item->anchorPoints.empty(),
                         Distance(item->Position(), character->Position()));
    };
    Ref<BaseFloorItem> best;
    for (const Ref<BaseFloorItem>& item : items) {
        if (item && (!best || unsuitability(item) < unsuitability(best))) {
            best = item;
        }
    }
    return best;
}

void CharCollider::CheckHighlight() {
    const bool isCarried = character->Interaction() == InteractType::Drag;
    if (const Ref<BaseFloorItem> item = isCarried ? ItemBelow() : nullptr; item != _highlighted) {
        OffAllItem();
        _highlighted = item;
        if (item) {
            item->OnHighlight();
        }
    }
}

void CharCollider::OffAllItem() {
    if (const Ref<BaseFloorItem> item = std::exchange(_highlighted, nullptr)) {
        item->OffHighlight();
    }
}

}  // namespace snug
