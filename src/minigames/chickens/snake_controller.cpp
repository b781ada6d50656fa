/*
 * Runs the snake as a chain of states: `DoAction` starts the routine of the current state, and
 * that routine picks the next state and calls `DoAction` again. A wait leads to a hunt, and a hunt
 * that reaches its chicken switches it off and goes home as `Run`. A tap during the hunt, or no
 * chicken left to chase, sends the snake home as `Flee` instead.
 */
#include "minigames/chickens/snake_controller.h"

#include "minigames/chickens/chicken_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

constexpr float kReach = 1;

}  // namespace

SNUG_COMPONENT(SnakeController, AnimalController, SNUG_FIELDS(maxTimeWait));

void SnakeController::OnPointerUp() {
    // Only a hunt can be broken off by a tap, so `GoHome` and `Hit` need no check of `isAbort`.
    if (state == AnimalState::Seek) {
        Request(AnimalState::Hit);
    }
}

void SnakeController::Load() {
    speed = maxSpeed / 2;
    col = Get<BoxCollider>();
}

void SnakeController::DoAction() {
    anim->speed = 1;
    // A flag left set by the last action would end the next `Seek` before its first step.
    isAbort = isArrived = false;
    switch (state) {
        case AnimalState::Idle:
            return Perform(Idle());
        case AnimalState::Seek:
            return Perform(Seek());
        case AnimalState::Run:
            return Perform(GoHome("Run_"));
        case AnimalState::Flee:
            return Perform(GoHome("Flee_"));
        case AnimalState::Hit:
            return Perform(Hit());
        default:
            return;
    }
}

void SnakeController::GetTarget() {
    const std::vector<Ref<ChickenController>> chickens = Scene::FindAll<ChickenController>();
    if (!chickens.empty()) {
        target = Random::Pick(chickens);
    }
}

Routine SnakeController::Idle() {
    anim->Play(Facing("Idle_"));
    co_await Wait(maxTimeWait);
    GetTarget();
    // With no chicken there the state stays `Idle`, and `DoAction` begins another wait.
    if (!isAbort && IsTargetThere()) {
        state = AnimalState::Seek;
    }
    co_await NextFrame{};
    DoAction();
}

Routine SnakeController::Seek() {
    GetTarget();
    speed = RandomTrot();
    while (!isAbort && IsTargetThere() && Distance(Position(), target->Position()) > kReach) {
        Face(target->Position());
        anim->Play(Facing("Seek_"));
        PlaceAt(MoveTowards(Position(), target->Position(), speed * Time::Delta()));
        co_await NextFrame{};
    }
    // After an abort neither branch touches the state, and `DoAction` acts on whatever it finds
    // there.
    if (!isAbort && IsTargetThere()) {
        state = AnimalState::Run;
        target->Owner().SetActive(false);
    } else if (!isAbort) {
        GetTarget();
        // `GetTarget` may have left the old, inactive chicken in place, so the target is checked
        // again.
        state = IsTargetThere() ? AnimalState::Seek : AnimalState::Flee;
    }
    co_await NextFrame{};
    DoAction();
}

Routine SnakeController::GoHome(std::string clipPrefix) {
    speed = RandomTrot();
    Face(originalPosition);
    anim->Play(Facing(clipPrefix));
    co_await MoveToPoint(originalPosition);
    state = AnimalState::Idle;
    DoAction();
}

Routine SnakeController::Hit() {
    anim->Play(Facing("Hit_"));
    co_await Wait(kDazedTime);
    state = AnimalState::Flee;
    DoAction();
}

bool SnakeController::IsTargetThere() const {
    return target && target->Owner().IsActive();
}

}  // namespace snug
