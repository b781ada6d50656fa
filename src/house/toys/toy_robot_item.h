#pragma once

#include "house/items/walking_item.h"

namespace snug {

class StarItem;

// A robot that a tap switches on. It walks from star to star, collects each with a dance, and
// switches off when none is left or when it is pressed.
class ToyRobotItem final : public WalkingItem {
public:
    // The star that it is going for.
    Ref<StarItem> item;

    void OnFrame() override;
    void OnPointerDown() override;
    void OnContactBegin(Collider& other) override;

    void OnClick() override;
    void OnActive() override { state = EquipmentState::Active; }
    // It walks on when a pet leaves it.
    void DeActive() override {}

private:
    Routine Collect();
    Routine MoveToPoint();
    Routine Hold();
    void ChooseStar();
    void SwitchOff();
    void PlaySound(std::string_view name);

    RoutineHandle _round;
};

}  // namespace snug
