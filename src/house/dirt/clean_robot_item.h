#pragma once

#include "house/animal_state.h"
#include "house/house_area.h"
#include "house/items/walking_item.h"

namespace snug {

class ItemDirty;

// A robot that a tap switches on and off. It cleans up one piece of dirt after another; with none
// left it wanders a little and switches itself off. It can be dragged while it works.
//
// Each state is a routine, which ends by naming the next. A tap overrules that.
class CleanRobotItem final : public WalkingItem {
public:
    // Dirt removed in a second.
    float clean = 1;
    // Idle is switched off, Run is on the way to dirt, Hold is cleaning and Flee is the last drive.
    AnimalState robotState = AnimalState::None;
    Ref<ItemDirty> dirtyTarget;
    // 1 once it has wandered since it was switched on.
    int count = 0;

    void OnStarted() override;
    void OnFrame() override;
    void OnRemoved() override;
    void OnClick() override;

    // The dirt that it is after, or else any; none in a clean house.
    Ref<ItemDirty> GetDirtyItem();
    // A random point, other than the present target.
    void SetTarget(AreaType type);

private:
    void Think() { robotState = AnimalState::Idle; }
    void CheckAbort();
    void DoAction();
    void SetNextState(AnimalState next);

    Routine Idle();
    Routine Seek();
    Routine Run();
    Routine Hold();
    Routine Flee();
    Routine MoveToPoint();

    RoutineHandle _action;
    int _cleaningSound = -1;
};

}  // namespace snug
