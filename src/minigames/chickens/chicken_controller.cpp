/*
 * Rolls for what a chicken does next and runs each state as a routine that ends in CheckAbort. Run
 * and Flee both go through RunTo and differ in pace and goal. A catch hides the bodies and
 * requests Cached, for which DoAction starts no routine, so the chicken stays put until OffCached
 * requests None and the next frame thinks afresh.
 */
#include "minigames/chickens/chicken_controller.h"

#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/nav/agent.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// Of a roll from 0 to 99.
constexpr int kRunsAbove = 45;
constexpr int kIdlesBelow = 36;
constexpr int kFacesRightUpTo = 50;
constexpr int kClucksAbove = 80;

constexpr int kMostTurns = 3;
// It keeps to this share of the play bounds, or this near to its place in the garden.
constexpr float kYardShare = 1 / 3.0f;
constexpr float kStrayX = 10;
constexpr int kStrayY = 5;
// Times its top speed.
constexpr Range kStroll{0.5f, 1 / 1.5f};
constexpr float kPanic = 3;

constexpr Range kHoldX{-50, 50};
constexpr Range kHoldY{-30, 10};
constexpr float kHoldDepth = -50;

int Roll() {
    return Random::Int(0, 100);
}

}  // namespace

SNUG_COMPONENT(ChickenController, AnimalController, SNUG_FIELDS(bodies));

void ChickenController::Load() {
    speed = maxSpeed / 2;
    col2D = Get<CircleCollider>();
}

void ChickenController::Think() {
    // Of the 100 equal rolls, 46 to 99 run, 0 to 35 idle and the ten from 36 to 45 eat.
    const int roll = Roll();
    if (roll > kRunsAbove) {
        state = AnimalState::Run;
    } else {
        state = roll < kIdlesBelow ? AnimalState::Idle : AnimalState::Eat;
    }
}

void ChickenController::DoAction() {
    // Cleared before the routine starts, or its first wait would take the old request for a new
    // one and end at once.
    isAbort = isArrived = false;
    switch (state) {
        case AnimalState::Idle:
            return Perform(Idle());
        case AnimalState::Eat:
            return Perform(Eat());
        case AnimalState::Run:
            return Perform(Run());
        case AnimalState::Flee:
            return Perform(Flee());
        case AnimalState::Hold:
            return Perform(Hold());
        case AnimalState::InActive:
            return Owner().SetActive(false);
        default:
            return;
    }
}

void ChickenController::OnCached() {
    SetShown(false);
    agent->Stop();
    Request(AnimalState::Cached);
    Cluck("Chicken_Catched");
}

void ChickenController::OffCached() {
    SetShown(true);
    Request(AnimalState::None);
    Cluck("Chicken_Idle");
}

bool ChickenController::IsPointerOverUIObject() const {
    return Input::IsPointerOverInterface();
}

Routine ChickenController::Idle() {
    // The upper bound is left out, so this gives one to three turns.
    for (int turns = Random::Int(1, kMostTurns + 1); turns > 0 && !isAbort; --turns) {
        const int roll = Roll();
        SetDirection(roll <= kFacesRightUpTo ? Direction::R : Direction::L);
        anim->Play(Facing("Idle_"));
        // The same roll chose the side, so it clucks only on turns that face left.
        if (roll > kClucksAbove) {
            Cluck("Chicken_Idle");
        }
        co_await Wait(1);
    }
    CheckAbort();
}

Routine ChickenController::Eat() {
    for (int turns = Random::Int(1, kMostTurns + 1); turns > 0 && !isAbort; --turns) {
        SetDirection(Roll() <= kFacesRightUpTo ? Direction::R : Direction::L);
        co_await DoAnim(Facing("Eat_"));
    }
    CheckAbort();
}

Routine ChickenController::Run() {
    // Goal and pace are settled here, before the routine that RunTo returns is started.
    const Vec2 goal = ChooseGoal();
    speed = maxSpeed * Random::Real(kStroll);
    return RunTo(goal);
}

Routine ChickenController::Flee() {
    Cluck("Chicken_Flee");
    // This sets only the rate of the clip, which MoveToPoint makes 3 + 1, or four times the usual.
    // The agent's own top speed stays as it was.
    speed = maxSpeed * kPanic;
    const Ref<ItemManager> house = ItemManager::instance;
    return RunTo(house ? Vec2(house->GetRandomPoint(AreaType::Garden)) : ChooseGoal());
}

Routine ChickenController::RunTo(Vec2 goal) {
    Face(goal);
    anim->Play(Facing("Run_"));
    co_await MoveToPoint(goal);
    CheckAbort();
}

Routine ChickenController::Hold() {
    interactType = InteractType::Drag;
    // Watches interactType and not isAbort, so the hold lasts until something else changes the
    // type, and a request made meanwhile waits for that.
    while (interactType == InteractType::Drag) {
        const Vec2 wanted = Input::WorldPosition() - dragOffset;
        // Moves the agent along too, so that the next walk begins where the chicken was dropped. A
        // pointer at x = 60 leaves it at 50.
        PlaceAt({kHoldX.Clamp(wanted.x), kHoldY.Clamp(wanted.y)});
        Owner().SetZ(kHoldDepth);
        co_await NextFrame{};
    }
    CheckAbort();
}

Vec2 ChickenController::ChooseGoal() const {
    if (isMinigame) {
        // Scaling draws the point towards the origin: (9, -6) becomes (3, -2).
        return Vec2(Minigame::instance->GetPointInBound()) * kYardShare;
    }
    const float x = Random::Real(-kStrayX, kStrayX);
    return Vec2(originalPosition) + Vec2(x, Random::Int(-kStrayY, kStrayY));
}

void ChickenController::SetShown(bool isShown) {
    for (const Ref<Object>& body : bodies) {
        body->SetActive(isShown);
    }
    if (col2D) {
        col2D->SetEnabled(isShown);
    }
}

void ChickenController::Cluck(std::string_view sound) const {
    TarnManager::instance->PlaySound3D(sound, false, Position());
}

}  // namespace snug
