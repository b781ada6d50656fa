/*
 * Drives the robot as a state machine in which each state is a coroutine. OnFrame starts the
 * routine for robotState whenever none is running; the routine walks or scrubs over many frames,
 * then names its successor through SetNextState. isAbort carries the handover: it marks that the
 * next state has been chosen, and it also breaks the walking and scrubbing loops when a tap
 * chooses first.
 */
#include "house/dirt/clean_robot_item.h"

#include "game/shell/tarn_manager.h"
#include "game/tables/rows.h"
#include "house/dirt/item_dirty.h"
#include "house/item_manager.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

constexpr int kWanderChance = 49;
constexpr int kTargetDraws = 11;
constexpr float kLongestScrub = 10;

}  // namespace

SNUG_COMPONENT(CleanRobotItem, WalkingItem);

void CleanRobotItem::OnStarted() {
    WalkingItem::OnStarted();
    clean = Row()->value;
}

void CleanRobotItem::OnRemoved() {
    WalkingItem::OnRemoved();
    // A robot removed in the middle of a scrub may not reach the EndSound in Hold, so the looping
    // sound is ended here as well.
    if (TarnManager::instance) {
        TarnManager::instance->EndSound(_cleaningSound);
    }
}

void CleanRobotItem::OnFrame() {
    WalkingItem::OnFrame();
    if (state != EquipmentState::Idle) {
        // Keeps the agent under a robot that is being moved by hand, so that its drive goes on
        // from where it is put down.
        agent->SetPosition(Position());
        return;
    }
    if (!_action.IsRunning()) {
        CheckAbort();
    }
    CalculateDirection();
    FollowAgent();
}

void CleanRobotItem::OnClick() {
    WalkingItem::OnClick();
    const bool isOff = robotState == AnimalState::Idle;
    TarnManager::instance->PlaySound(isOff ? "Item_Robot_TurnOn" : "Item_Robot_TurnOff");
    robotState = isOff ? AnimalState::Seek : AnimalState::Idle;
    isAbort = true;
}

void CleanRobotItem::CheckAbort() {
    // No state has been chosen, as before the first action, so the robot falls back to Idle.
    if (!isAbort) {
        Think();
    }
    DoAction();
}

void CleanRobotItem::DoAction() {
    using Action = Routine (CleanRobotItem::*)();
    static constexpr std::pair<AnimalState, Action> kActions[] = {
        {AnimalState::Idle, &CleanRobotItem::Idle},
        {AnimalState::Seek, &CleanRobotItem::Seek},
        {AnimalState::Run, &CleanRobotItem::Run},
        {AnimalState::Flee, &CleanRobotItem::Flee},
        {AnimalState::Hold, &CleanRobotItem::Hold}};
    isAbort = false;
    Halt();
    for (const auto& [actionState, action] : kActions) {
        if (actionState == robotState) {
            _action = Start((this->*action)());
            return;
        }
    }
}

void CleanRobotItem::SetNextState(AnimalState next) {
    // The first choice wins. If a tap during a walk has set Idle and isAbort, the Seek that the
    // ending routine asks for is dropped.
    if (!std::exchange(isAbort, true)) {
        robotState = next;
    }
}

Ref<ItemDirty> CleanRobotItem::GetDirtyItem() {
    if (!dirtyTarget) {
        dirtyTarget = Scene::Find<ItemDirty>();
    }
    return dirtyTarget;
}

void CleanRobotItem::SetTarget(AreaType type) {
    const Vec3 last = target;
    // The draws are limited, so an area that keeps giving the same point cannot hang the game; the
    // old target then stays.
    for (int draws = 0; draws < kTargetDraws && target == last; ++draws) {
        target = ItemManager::instance->GetRandomPoint(type);
    }
}

Routine CleanRobotItem::Idle() {
    count = 0;
    Play(Facing("Idle_"));
    co_await Wait(std::numeric_limits<float>::infinity());
}

// Dirt comes first. Without any, the first pass wanders for certain, because Idle has reset count
// to 0; each later pass wanders again on a 49 percent draw, or else goes on to the last drive.
Routine CleanRobotItem::Seek() {
    if (GetDirtyItem()) {
        SetNextState(AnimalState::Run);
    } else if (Random::Percent(kWanderChance) || count == 0) {
        SetTarget(AreaType::All);
        count = 1;
        co_await MoveToPoint();
        SetNextState(AnimalState::Seek);
    } else {
        SetNextState(AnimalState::Flee);
    }
}

// Dirt that somebody else has cleaned up meanwhile has paid its star already.
Routine CleanRobotItem::Run() {
    if (GetDirtyItem()) {
        target = dirtyTarget->Position();
        co_await MoveToPoint();
    }
    SetNextState(dirtyTarget ? AnimalState::Hold : AnimalState::Seek);
}

Routine CleanRobotItem::Hold() {
    _cleaningSound = TarnManager::instance->PlaySound3D("Item_Robot_Clean", true, Position());
    Play(Facing("Clean_"));
    // After ten seconds on the same dirt the robot goes back to Seek, which finds dirtyTarget
    // still set and drives up to it afresh.
    for (float time = 0; dirtyTarget && time < kLongestScrub && !isAbort; time += Time::Delta()) {
        dirtyTarget->OnClean(clean * Time::Delta());
        // The reference turns empty when OnClean removes the dirt, so the reward is paid only for
        // the stroke that finished it.
        if (!dirtyTarget) {
            RewardCleaning(Position());
        }
        co_await EndOfFrame();
    }
    TarnManager::instance->EndSound(_cleaningSound);
    SetNextState(AnimalState::Seek);
}

Routine CleanRobotItem::Flee() {
    target = ItemManager::instance->GetRandomPoint(AreaType::All);
    co_await MoveToPoint();
    SetNextState(AnimalState::Idle);
}

Routine CleanRobotItem::MoveToPoint() {
    // The caller must have set target before this.
    SetOff();
    while (!isArrived && !isAbort) {
        Play(Facing("Walk_"));
        co_await EndOfFrame();
    }
}

}  // namespace snug
