/*
 * Handles a medicine that is dragged out of its box, applied to a pet and brought back. Contacts
 * keep `pet` pointing at a pet under it, and the release of the pointer reads that to choose
 * between a treatment and the base class's way of letting go. A treatment sets `isActive`, which
 * refuses another one until Deactive has waited out `timeDelay` and Reset has cleared the flags.
 */
#include "house/props/health_item.h"

#include "game/shell/tarn_manager.h"
#include "game/tables/rows.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/motion.h"
#include "house/props/auto_destroy.h"
#include "house/tags.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace snug {

SNUG_COMPONENT(HealthItem, ItemDrag, SNUG_FIELDS(sickType, timeDelay, effectPrefab));

StatValueType HealthItem::Need() const {
    return sickType == SickType::Sick ? StatValueType::Health : StatValueType::Physic;
}

void HealthItem::OnStarted() {
    _place = Owner().LocalPosition();
    // With no row to read, `amounnt` keeps the value that it was set up with.
    if (const std::shared_ptr<Item> box = Owner().GetInParents<BaseFloorItem>()->Row()) {
        amounnt = box->addStat.GetValue(Need());
    }
    SetReachable(isDragable);
}

void HealthItem::OnFrame() {
    ItemDrag::OnFrame();
    // While a treatment runs, the clip that OnActive began must not be replaced by Idle.
    if (!isActive) {
        // Found once: a search of the components at every frame would cost more than the rest.
        if (!_animator) {
            _animator = Get<Animator>();
        }
        _animator->Play(isDrag ? "Drag" : "Idle");
    }
}

void HealthItem::OnContactBegin(Collider& other) {
    if (other.Tag() == kPetTag) {
        pet = other.Owner().GetInParents<LivePet>();
    }
}

void HealthItem::OnContactEnd(Collider& other) {
    // After it touches pet A and then pet B, leaving A changes nothing, because `pet` is B by
    // then.
    if (other.Tag() != kPetTag || (pet && pet != other.Owner().GetInParents<LivePet>())) {
        return;
    }
    // In a crowd it may still be over another pet, which it touched earlier.
    pet = nullptr;
    for (const Ref<Collider>& under : Physics::CollidersAt(Position())) {
        if (!pet && under.Get() != &other) {
            OnContactBegin(*under);
        }
    }
}

void HealthItem::OnPointerUp() {
    if (isDrag && pet) {
        OnActive(*pet);
    } else {
        ItemDrag::OnPointerUp();
    }
}

void HealthItem::OnActive(LivePet& patient) {
    if (isBusy || isActive) {
        return;
    }
    isActive = true;
    Get<Animator>()->Play("Active");
    patient.stats.AddValue(Need(), amounnt);
    TarnManager::instance->PlaySound3D("Heal", false, Position());
    // No second effect is shown while `_effect` still refers to an earlier one.
    if (!_effect) {
        _effect = ShowEffect(effectPrefab, patient.Owner(), timeDelay);
    }
    // The base class's release, which would free the camera, does not run on this path.
    ItemManager::instance->ResetCameraTarget();
    Start(Deactive());
}

Routine HealthItem::Deactive() {
    // The drag must end before the move, or the next OnFrame would put it back under the pointer.
    isDrag = false;
    SetPosition(kOutOfSight);
    co_await Seconds{timeDelay};
    Reset();
}

void HealthItem::Reset() {
    // Cancels a glide or a wait that is still pending, so that neither goes on after the item is
    // back in place.
    StopAllRoutines();
    Owner().SetLocalPosition(_place);
    Owner().SetRotation(originalRotation);
    isActive = isBusy = isDrag = false;
}

void HealthItem::Close() {
    Reset();
    SetReachable(false);
}

// Behind a shut door it must not take the presses that are meant for the box.
void HealthItem::SetReachable(bool isReachable) {
    isDragable = isReachable;
    Get<Collider>()->SetEnabled(isReachable);
}

Routine HealthItem::ReturnPosition(Vec3 pos) {
    TarnManager::instance->PlaySound3D("Drag", false, Position());
    isBusy = true;
    // The target was stored as a local position, so the glide runs in the parent's frame.
    co_await GlideTo(&Owner(), pos, Space::Local);
    isBusy = false;
}

}  // namespace snug
