/*
 * Keeps the lists of items and pets that touch the pet's patch of floor, and turns contacts with
 * water, cars, pests and other pets into requests to the CharController. Each frame the patch is
 * placed at the ground point, stretched towards the finger during a drag, before the highlight is
 * brought up to date. ItemBelow serves both the highlight and the landing, so the lit item is the
 * one that the pet would land on.
 */
#include "house/pet/char_collider.h"

#include <cstring>

#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "house/tags.h"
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
    // A pet on the mouse's trail notices every other pet, even one that is held or seated; the
    // further conditions apply to the rest.
    return pet.actionType == ActionType::Mouse ||
           (pet.isMoving && !pet.equipment && !IsTeasing(pet) && isOtherFree);
}

}  // namespace

SNUG_COMPONENT(CharCollider, Component);

void CharCollider::OnCreated() {
    character = Owner().GetInParents<CharController>();
    _patchDepth = Get<BoxCollider>()->size.y;
}

void CharCollider::OnFrame() {
    // Raising the centre by half the reach keeps the front edge in place. With a depth of 2, a pet
    // scale of 1 and a reach of 6, the y scale is 1 + 6 / 2 = 4: the patch is 8 deep, centred 3
    // above the ground point, and spans -1 to 7.
    const Vec2 floor = character->GroundPosition();
    const float reach = Reach();
    const Put asked{floor + Vec2(0, reach / 2),
                    {1, 1 + reach / (_patchDepth * character->Owner().LocalScale().y)},
                    0};
    // Bit for bit, as a placement counts as changed.
    const auto isSame = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!_put || !isSame(_put->position, asked.position) || !isSame(_put->scale, asked.scale) ||
        Owner().HasMovedFlatSince(_put->at)) {
        SetPosition(asked.position);
        Owner().SetLocalScale(asked.scale);
        // The count is read after both placements, or they would themselves look like a later
        // change and the patch would be put again every frame.
        _put = {asked.position, asked.scale, Object::PlacementChanges()};
    }
    CheckHighlight();
}

// A finger that has not moved aims at nothing, or a tap would put a pet on what stands behind it.
float CharCollider::Reach() const {
    const bool isAimed =
        character->Interaction() == InteractType::Drag && Input::HasPointerDragged();
    return isAimed ? std::max(Input::WorldPosition().y - character->GroundPosition().y, 0.0f) : 0;
}

void CharCollider::OnContactBegin(Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == kEquipmentTag) {
        items.push_back(other.Owner().GetInParents<BaseFloorItem>());
    } else if (tag == kPetSensorTag) {
        Meet(other.Owner().GetInParents<CharController>());
    } else if (tag == kMouseTag) {
        character->OnMouse();
    } else if (tag == kWaterTag && character->isMoving) {
        character->OnFall();
    } else if (tag == kCarTag && character->actionType == ActionType::Patrol) {
        character->OnStop();
    } else if (tag == kBreakTag) {
        character->OnSupprised();
    }
}

// What has been removed is none by now, and so matches the stale entries of the lists.
void CharCollider::OnContactEnd(Collider& other) {
    if (other.Tag() == kPetSensorTag) {
        std::erase(pets, other.Owner().GetInParents<CharController>());
    } else if (other.Tag() == kEquipmentTag) {
        std::erase(items, other.Owner().GetInParents<BaseFloorItem>());
    }
}

void CharCollider::Meet(const Ref<CharController>& other) {
    if (!other) {
        return;
    }
    // Listed before the check below, so that pets holds every pet in contact and not just those
    // that were noticed.
    pets.push_back(other);
    if (!Notices(*character, *other)) {
        return;
    }
    // Stop, love and tease get 10 rolls in 100 each; the other 70 pass without a reaction. In a
    // tease the other pet is the one that teases.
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
        // Pairs compare their first part first and false sorts before true, so an item with a seat
        // 9 units away beats one without a seat 1 unit away. Distance decides only between items
        // of the same sort, and on a tie the earlier contact stays.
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
    // Acts only on a change, so OnHighlight is called once and not every frame. Letting the pet go
    // makes the item null, which puts the light out.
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
