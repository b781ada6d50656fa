/*
 * Keeps a walking toy going from one random place to the next while it is active. OnActive asks
 * for the first leg and OnArrived for each later one, both through OnRun, which does nothing while
 * a leg is under way.
 */
#include "house/toys/toy_carrier.h"

#include "house/item_manager.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(ToyCarrier, WalkingItem);

void ToyCarrier::OnActive() {
    if (IsActive()) {
        return;
    }
    // Under way, it is in nobody's way.
    obstructItem->Owner().SetActive(false);
    WalkingItem::OnActive();
    OnRun();
}

void ToyCarrier::DeActive() {
    obstructItem->Owner().SetActive(true);
    WalkingItem::DeActive();
    Halt();
}

void ToyCarrier::OnArrived() {
    WalkingItem::OnArrived();
    // A toy that has been stopped must not set off again when it arrives.
    if (IsActive()) {
        OnRun();
    }
}

void ToyCarrier::OnRun() {
    if (isArrived) {
        target = ItemManager::instance->GetRandomPoint(AreaType::All);
        SetOff();
    }
}

void ToyCarrier::OnFrame() {
    WalkingItem::OnFrame();
    if (IsActive()) {
        FollowAgent();
    }
}

void ToyCarrier::OnAfterFrame() {
    WalkingItem::OnAfterFrame();
    CalculateDirection();
}

void ToyCarrier::CalculateDirection() {
    WalkingItem::CalculateDirection();
    Owner().SetMirrored(direction == Direction::R);
}

}  // namespace snug
