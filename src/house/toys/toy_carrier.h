#pragma once

#include "house/items/walking_item.h"

namespace snug {

// A toy that carries its riders from one random place to the next. They start it when every seat is
// taken, and stop it when one is free. It is drawn facing left, and its seats mirror with it.
class ToyCarrier final : public WalkingItem {
public:
    void OnFrame() override;
    void OnAfterFrame() override;

    void OnActive() override;
    void DeActive() override;
    void OnArrived() override;
    // Starts the next leg, unless one is under way.
    void OnRun();
    void CalculateDirection() override;
};

}  // namespace snug
