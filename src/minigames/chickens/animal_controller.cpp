/*
 * Walks an animal by letting its agent find the way and copying the agent's position each frame,
 * except during a hold. While the state is None, a frame has Think choose a state and DoAction
 * start its routine. The routine waits in DoAnim, MoveToPoint or Wait, which return once isAbort
 * is set, and then calls CheckAbort, which starts the requested state or goes back to None. A
 * subclass's DoAction has to clear isAbort, or the new routine would be cut short too.
 */
#include "minigames/chickens/animal_controller.h"

#include "house/house_area.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/template.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

constexpr const char* kAgentPrefab = "Prefabs/Pets/Agent";
constexpr float kArrivalDistance = 0.5f;
constexpr float kSlowestTrot = 1 / 1.5f;
constexpr float kHeadingLeft = 90;

}  // namespace

SNUG_COMPONENT(AnimalController, Component,
               SNUG_FIELDS(isMinigame, maxSpeed, initZ, scaleFactor, animalType));

void AnimalController::OnCreated() {
    agent = Template::Load(kAgentPrefab).Instantiate<Agent>();
    agent->Owner().name = "Agent " + Owner().name;
    agent->onArrived = [self = Ref<AnimalController>(this)] {
        if (self) {
            self->OnArrived();
        }
    };
    // The agent has to exist by now, since an override may read it.
    Load();
}

void AnimalController::OnStarted() {
    originalPosition = Position();
    originalScale = Owner().LocalScale();
    anim = Get<Animator>();
    agent->SetPosition(Position());
    agent->maxSpeed = maxSpeed;
    Load();
}

void AnimalController::OnFrame() {
    if (state == AnimalState::None) {
        Think();
        DoAction();
    }
    CalculateDirection();
    // A held animal is moved by its own routine, through PlaceAt.
    if (state != AnimalState::Hold) {
        SetPosition(Vec2(agent->Position()));
    }
}

void AnimalController::OnAfterFrame() {
    const float y = Position().y;
    Owner().SetZ(FloorDepth(y));
    // Worked out from the original scale, so that growth doesn't build up from frame to frame.
    // With initZ at -6 and scaleFactor at 0.1, a height of -8 gives 1 + 2 * 0.1, or 1.2 times the
    // size.
    Owner().SetLocalScale(originalScale * (1 + std::max(initZ - y, 0.0f) * scaleFactor));
}

void AnimalController::OnHidden() {
    StopAllRoutines();
    if (agent) {
        agent->Stop();
    }
}

void AnimalController::OnRemoved() {
    // The agent is an object of its own, made without a parent, and wouldn't go with the animal.
    if (agent) {
        agent->Owner().Remove();
    }
}

void AnimalController::CalculateDirection() {
    direction = agent->IsHeadingLeft() ? Direction::L : Direction::R;
}

void AnimalController::OnFlee() {
    if (state != AnimalState::Flee) {
        Request(AnimalState::Flee);
    }
}

void AnimalController::SetDirection(Direction d) {
    direction = d;
    agent->Owner().SetLocalRotation(d == Direction::L ? kHeadingLeft : -kHeadingLeft);
}

void AnimalController::PlaceAt(Vec2 position) {
    agent->Stop();
    agent->SetPosition(position);
    SetPosition(position);
    isArrived = true;
}

void AnimalController::Request(AnimalState next) {
    state = next;
    isAbort = true;
}

void AnimalController::CheckAbort() {
    if (isAbort) {
        DoAction();
    } else {
        state = AnimalState::None;
    }
}

void AnimalController::Perform(Routine routine) {
    _action.Stop();
    const RoutineHandle started = Start(std::move(routine));
    // One that ended at once may have started its successor already.
    if (started.IsRunning()) {
        _action = started;
    }
}

void AnimalController::Face(Vec2 point) {
    SetDirection(point.x > Position().x ? Direction::R : Direction::L);
}

std::string AnimalController::Facing(std::string_view prefix) const {
    return std::string(prefix) + EnumName(direction);
}

float AnimalController::RandomTrot() const {
    return Random::Real(maxSpeed * kSlowestTrot, maxSpeed);
}

Routine AnimalController::DoAnim(std::string name) {
    anim->Replay(name);
    co_await Wait(anim->Length());
}

Routine AnimalController::MoveToPoint(Vec2 target) {
    isArrived = false;
    if (Distance(agent->Position(), target) < kArrivalDistance) {
        PlaceAt(target);
        co_return;
    }
    if (!isAbort) {
        agent->SetDestination(target);
    }
    // At half the top speed the clip runs at 1.5 times its rate.
    anim->speed = speed / maxSpeed + 1;
    while (!isArrived && !isAbort) {
        // Asked for in every frame, since the path may turn the animal round.
        anim->Play(Facing(state == AnimalState::Flee ? "Flee_" : "Run_"));
        co_await NextFrame{};
    }
    anim->speed = 1;
}

Routine AnimalController::Wait(float seconds) {
    // Counts up frame by frame, so that an abort is noticed at the next one.
    for (float waited = 0; waited < seconds && !isAbort; waited += Time::Delta()) {
        co_await NextFrame{};
    }
}

}  // namespace snug
