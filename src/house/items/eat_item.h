#pragma once

#include <vector>

#include "house/items/base_floor_item.h"

namespace snug {

// A bowl of food or water, which a tap fills.
class EatItem final : public BaseFloorItem {
public:
    // From 0 to one below the capacity.
    float foodAmount = 0;
    float maxfoodAmount = 100;
    // One piece for each level of filling, emptiest first; one is shown at a time.
    std::vector<Ref<Object>> foodSprites;
    int foodId = 0;
    int lastId = -1;

    void Load(std::shared_ptr<PlayerItem> data) override;
    void OnFrame() override;
    void OnClick() override;

    void Fill();
    // Keeps the amount within what the bowl holds.
    void SetAmount(float amount);
    void Eat(float f) { SetAmount(foodAmount - f); }
    bool CanEat() const { return foodAmount > 0; }
    bool IsEmpty() const override { return !CanEat(); }
};

}  // namespace snug
