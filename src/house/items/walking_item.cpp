/*
 * Lets a floor item walk by means of a separate agent. SetOff places the agent on the item and
 * sends it to the target, FollowAgent copies its position back, and Halt stops it. LoadPrefab must
 * have made the agent before SetOff, FollowAgent or CalculateDirection is used.
 */
#include "house/items/walking_item.h"

#include "house/walker.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {

SNUG_COMPONENT(WalkingItem, BaseFloorItem, SNUG_FIELDS(speed));

void WalkingItem::OnStarted() {
    BaseFloorItem::OnStarted();
    // It has gone back to the inventory if there was no room for it.
    if (!IsGone()) {
        LoadPrefab();
    }
}

void WalkingItem::OnRemoved() {
    // The agent would outlive the item otherwise. There is none if OnStarted found the item gone.
    if (agent) {
        agent->Owner().Remove();
    }
}

void WalkingItem::LoadPrefab() {
    agent = MakeAgentFor(*this, speed);
}

void WalkingItem::CalculateDirection() {
    SetDirection(agent->IsHeadingLeft() ? Direction::L : Direction::R);
}

void WalkingItem::SetOff() {
    isArrived = false;
    agent->SetPosition(Position());
    agent->SetDestination(target);
}

void WalkingItem::Halt() {
    isArrived = true;
    if (agent) {
        agent->Stop();
        agent->SetPosition(Position());
    }
}

void WalkingItem::FollowAgent() {
    SetPosition(Vec2(agent->Position()));
}

std::string WalkingItem::Facing(std::string_view prefix) const {
    return std::string(prefix) + EnumName(direction);
}

Routine WalkingItem::DoAnim(std::string a) {
    animator->Replay(a);
    co_await Wait(animator->Length());
}

Routine WalkingItem::Wait(float maxT) {
    // An abort that is already set ends this without a wait, and the flag is not cleared here.
    for (float waited = 0; waited < maxT && !isAbort; waited += Time::Delta()) {
        co_await EndOfFrame();
    }
}

}  // namespace snug
