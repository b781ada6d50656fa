#pragma once

#include <vector>

#include "house/items/base_floor_item.h"

namespace snug {

class Collider;

// One fruit of a tree. It ripens, pays coins when it is tapped, and grows again.
class FruitItem final : public Component {
public:
    // What its growth is saved under.
    int id = 0;
    // Its looks when young, growing and ripe, and the one that is shown.
    std::vector<Ref<Object>> steps;
    int step = 0;
    // Seconds until it is ripe, and seconds grown.
    float timeGrow = 300;
    float time = 0;
    // The sizes between which it swells while growing.
    float minScale = 0.1f;
    float maxScale = 1;
    // The least that it pays.
    int value = 2;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnPointerUp() override;

    void LoadValue(int v, float seconds);
    // Restores a saved growth.
    void Load(float t);
    bool IsRipe() const;
    // Pays, and flies to the coin display. Does nothing while it is on its way there.
    void Pick();

private:
    int StepByTime() const;
    void Grow();
    Routine FlyAndRegrow();

    Ref<Collider> _touchArea;
    RoutineHandle _flight;
};

// A fruit tree, whose fruit hang below its object.
class TreeItem final : public BaseFloorItem {
public:
    std::vector<Ref<FruitItem>> fruits;

    void Load(std::shared_ptr<PlayerItem> data) override;
};

}  // namespace snug
