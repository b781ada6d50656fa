/*
 * Runs a robot's round, in which it walks to a star, collects it with a dance and chooses the next
 * until none is left. OnClick picks the first target and starts Collect, which awaits MoveToPoint
 * and Hold in turn, while OnFrame keeps the robot with its agent. SwitchOff ends the round, either
 * from Collect itself or on a press.
 */
#include "house/toys/toy_robot_item.h"

#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/pickups/star_item.h"
#include "house/tags.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

constexpr float kReach = 2;

}  // namespace

SNUG_COMPONENT(ToyRobotItem, WalkingItem);

void ToyRobotItem::OnFrame() {
    WalkingItem::OnFrame();
    if (IsActive()) {
        CalculateDirection();
        FollowAgent();
    }
}

void ToyRobotItem::OnPointerDown() {
    if (IsActive()) {
        SwitchOff();
    } else {
        WalkingItem::OnPointerDown();
    }
}

void ToyRobotItem::OnContactBegin(Collider& other) {
    const Ref<StarItem> star = other.Owner().GetInParents<StarItem>();
    // Stars that it brushes against on its way are collected too, not just the one it is going
    // for.
    if (star && other.Tag() == kStarTag) {
        star->OnClick();
    }
}

void ToyRobotItem::OnClick() {
    const ItemManager& house = *ItemManager::instance;
    ChooseStar();
    // With no star, or with one outside the area, the first walk goes to a random point.
    const bool isInReach = item && house.IsInBound(AreaType::All, item->Position());
    target = isInReach ? item->Position() : house.GetRandomPoint(AreaType::All);
    isAbort = false;
    OnActive();
    _round = Start(Collect());
}

Routine ToyRobotItem::Collect() {
    // The body runs before the test, so a robot that finds no star still takes one walk and one
    // dance before it switches off.
    do {
        PlaySound("Item_Robot_TurnOn");
        co_await MoveToPoint();
        co_await Hold();
        ChooseStar();
        target = item ? item->Position() : target;
    } while (item);
    SwitchOff();
}

Routine ToyRobotItem::MoveToPoint() {
    SetOff();
    // Coming within `kReach` of the target ends the walk just as an arrival does.
    while (!isArrived && Distance(Position(), target) >= kReach) {
        Play(Facing("Walk_"));
        co_await EndOfFrame();
    }
    Halt();
}

Routine ToyRobotItem::Hold() {
    PlaySound("happy_collect_item_01");
    if (item) {
        item->OnClick();
    }
    co_await DoAnim(Facing("Dance_"));
}

void ToyRobotItem::ChooseStar() {
    std::vector<Ref<StarItem>> stars = Scene::FindAll<StarItem>();
    // A picked star can still be found in the scene, and the robot must not go for it again.
    std::erase_if(stars, [](const Ref<StarItem>& star) { return star->IsPicked(); });
    item = stars.empty() ? nullptr : Random::Pick(stars);
}

void ToyRobotItem::SwitchOff() {
    // The round stops first, or its walk would go on playing the walking clip over Idle.
    _round.Stop();
    isAbort = true;
    Halt();
    state = EquipmentState::Idle;
    PlaySound("Item_Robot_TurnOff");
    Play(Facing("Idle_"));
}

void ToyRobotItem::PlaySound(std::string_view name) {
    TarnManager::instance->PlaySound3D(name, false, Position());
}

}  // namespace snug
