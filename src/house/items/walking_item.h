#pragma once

#include <string>
#include <string_view>

#include "house/items/base_floor_item.h"
#include "house/pet/direction.h"

namespace snug {

class Agent;

// A floor item that finds its own way about. Its agent is an object of its own, which goes with it.
class WalkingItem : public BaseFloorItem {
public:
    Ref<Agent> agent;
    float speed = 10;
    Vec3 target{0};
    Direction direction = Direction::R;
    bool isArrived = true;
    // Ends the routine that is steering it at its next check.
    bool isAbort = false;

    void OnStarted() override;
    void OnRemoved() override;

    void LoadPrefab();
    virtual void OnArrived() { isArrived = true; }
    void SetDirection(Direction d) { direction = d; }
    // Faces the way that the agent is heading.
    virtual void CalculateDirection();

protected:
    // Sends the agent from here to `target`.
    void SetOff();
    void Halt();
    void FollowAgent();
    // The name of a clip for the way that it faces: "Walk_" gives "Walk_L" or "Walk_R".
    std::string Facing(std::string_view prefix) const;

    // Each of these ends early on abort.
    Routine DoAnim(std::string a);
    Routine Wait(float maxT);
};

}  // namespace snug
