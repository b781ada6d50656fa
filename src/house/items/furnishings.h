#pragma once

#include <vector>

#include "house/items/base_floor_item.h"

// The pieces of the house that have a little behaviour of their own.
namespace snug {

class WorldText;

// A wall clock's works: they show the device's time, and chime on the hour.
class ClockItem final : public Component {
public:
    // The hands, drawn pointing at twelve.
    Ref<Object> hour;
    Ref<Object> minutes;
    Ref<Object> second;

    void OnStarted() override { LoadTime(); }
    void OnFrame() override;

    void LoadTime();
    // Chimes.
    void Active();

private:
    float _time = 0;
};

// A bath, which has a clip of its own for draining.
class BathTubeItem final : public BaseFloorItem {
public:
    void DeActive() override;
};

// The board with the name of the house. Its owner taps it to change that.
class BoardItem final : public BaseFloorItem {
public:
    Ref<WorldText> playerName;

    void OnFrame() override;
    void OnClick() override;
};

// The boat on the pond, which earns its ornaments in the fishing game.
class BoatItem final : public Component {
public:
    // In the order in which they are earned.
    std::vector<Ref<Object>> levelSprites;

    void OnStarted() override { Start(ShowEarned()); }

private:
    Routine ShowEarned();
};

}  // namespace snug
