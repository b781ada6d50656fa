#include "minigames/chickens/chicken_item.h"

#include "minigames/chickens/chicken_controller.h"
#include "platform/core/registry.h"

namespace snug {

// Keeps the chicken where its garden item is, by moving it and its agent there at the start and in
// each frame of a drag.
SNUG_COMPONENT(ChickenItem, BaseFloorItem);

void ChickenItem::OnCreated() {
    BaseFloorItem::OnCreated();
    chicken = Get<ChickenController>();
}

void ChickenItem::OnStarted() {
    // A new item is only given its place here.
    BaseFloorItem::OnStarted();
    SettleHere();
}

void ChickenItem::OnFrame() {
    BaseFloorItem::OnFrame();
    if (state == EquipmentState::Drag) {
        SettleHere();
    }
}

void ChickenItem::SettleHere() {
    if (chicken) {
        chicken->PlaceAt(Position());
        // Outside the minigame, goals are chosen around this point.
        chicken->originalPosition = Position();
    }
}

}  // namespace snug
