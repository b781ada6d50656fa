#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/tables/catalogue_enums.h"
#include "house/animal_state.h"
#include "house/pet/direction.h"
#include "platform/core/object.h"

namespace snug {

class Agent;
class Animator;
class GizmoPoint;

// An animal that follows a path-finding agent, which it owns.
//
// With nothing to do, `Think` picks a state and `DoAction` starts that state's routine. To break
// in, set the state and `isAbort`: the routine then ends early, in `CheckAbort`, which starts the
// new one.
class AnimalController : public Component {
public:
    bool isMinigame = true;
    Vec3 originalPosition{0};
    // Its present pace, which sets the rate of the walking clip; and the agent's top speed.
    float speed = 5;
    float maxSpeed = 10;
    // Below this height it grows, by that share for each unit.
    float initZ = -6;
    float scaleFactor = 0.1f;
    Vec2 originalScale{1};
    AnimalState state = AnimalState::None;
    Ref<Animator> anim;
    bool isAbort = false;
    bool isArrived = false;
    Direction direction = Direction::L;
    Ref<Agent> agent;
    // Where it can hide.
    std::vector<Ref<GizmoPoint>> fleePoints;
    AnimalType animalType = AnimalType::Chicken;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    // An animal that is put away stops whatever it was doing.
    void OnHidden() override;
    void OnRemoved() override;

    virtual void CalculateDirection();
    // Runs at creation, and again at the start, when the spawner has set `maxSpeed`.
    virtual void Load() {}
    virtual void Think() {}
    virtual void DoAction() {}
    virtual void InActive() { Request(AnimalState::InActive); }
    virtual void OnFlee();

    // Turns the agent too, since the facing is read from it in every frame.
    void SetDirection(Direction d);
    void OnArrived() { isArrived = true; }
    // Puts the animal and its agent there, and ends a walk.
    void PlaceAt(Vec2 position);

protected:
    // Seconds that a hunter lies still after a tap.
    static constexpr float kDazedTime = 2;

    void Request(AnimalState next);
    void CheckAbort();
    // For `DoAction`: the routine takes the place of the one before it.
    void Perform(Routine routine);
    void Face(Vec2 point);
    // The name of a clip for the way it faces: "Run_" gives "Run_L".
    std::string Facing(std::string_view prefix) const;
    float RandomTrot() const;

    // Each of these ends early on an abort.
    Routine DoAnim(std::string name);
    Routine MoveToPoint(Vec2 target);
    Routine Wait(float seconds);

private:
    RoutineHandle _action;
};

}  // namespace snug
