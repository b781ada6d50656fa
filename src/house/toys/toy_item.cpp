/*
 * Registers the toy components, and lets the sounding ones play one shared sound at their place
 * after the base class's start.
 */
#include "house/toys/toy_item.h"

#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(ToyItem, BaseFloorItem);
SNUG_COMPONENT(SoundingToyItem, ToyItem);
SNUG_COMPONENT(ToyWaterItem, SoundingToyItem);
SNUG_COMPONENT(ToyWheelItem, SoundingToyItem);

void SoundingToyItem::OnActive() {
    ToyItem::OnActive();
    TarnManager::instance->PlaySound3D("Item_WaterJet", false, Position());
}

}  // namespace snug
