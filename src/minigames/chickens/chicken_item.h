#pragma once

#include "house/items/base_floor_item.h"

namespace snug {

class ChickenController;

// The chicken that the player keeps in the garden. It potters about the place where it was put.
class ChickenItem final : public BaseFloorItem {
public:
    // On the same object.
    Ref<ChickenController> chicken;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

private:
    void SettleHere();
};

}  // namespace snug
