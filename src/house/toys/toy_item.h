#pragma once

#include "house/items/base_floor_item.h"

namespace snug {

// A toy that stays where it is put. How a pet plays with it follows from its `toyType`.
class ToyItem : public BaseFloorItem {};

// A toy that is heard each time it is started.
class SoundingToyItem : public ToyItem {
public:
    void OnActive() override;
};

class ToyWaterItem final : public SoundingToyItem {};
class ToyWheelItem final : public SoundingToyItem {};

}  // namespace snug
