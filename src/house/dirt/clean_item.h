#pragma once

#include "house/items/base_floor_item.h"

namespace snug {

class ItemDirty;

// A broom, which wears away the dirt that it is dragged over. A collider on its own object is its
// head.
class CleanItem : public BaseFloorItem {
public:
    // The dirt that it removes in a second, which its row of the catalogue says.
    float clean = 1;
    Ref<ItemDirty> dirtyItem;
    // Seconds since its sound, and between two sounds.
    float time = 1;
    float maxTime = 0.5f;

    void OnStarted() override;
    void OnFrame() override;
    void OnContactStay(Collider& other) override;
    void OnContactEnd(Collider& other) override;
};

// A cleaner that only grows once it is in front of the line `initZ`, but then more quickly.
class BaseFloorMovingItem : public CleanItem {
public:
    float initZ = -6;

    BaseFloorMovingItem() { scaleFactor = 0.05f; }

    void OnAfterFrame() override;
};

// Something in the garden that wears away the dirt on it, silently and for no reward.
class GardenCleanItem final : public Component {
public:
    float clean = 1;
    Ref<ItemDirty> dirtyItem;

    void OnFrame() override;
    void OnContactStay(Collider& other) override;
    void OnContactEnd(Collider& other) override;
};

}  // namespace snug
