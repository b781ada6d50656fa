#pragma once

#include "house/pests/pest.h"
#include "platform/core/enum.h"

namespace snug {

class CharController;

// Idle is at home, Seek is the dive at a pet, Fight the sting, and Run the way back.
SNUG_ENUM(BeeState, Idle, Enter, Seek, Patrol, Fight, Run);

// The bee. It circles the room and dives at the pets a few times, unless three taps send it home.
class BeeController final : public Pest {
public:
    float initSpeed = 30;
    BeeState state = BeeState::Idle;
    Ref<CharController> target;
    // The taps and the dives of this visit. It leaves after more than `maxCount` dives.
    int hitCount = 0;
    int fight = 0;
    int maxCount = 3;

    void OnCreated() override;
    void OnAfterFrame() override;
    void OnPointerUp() override;

    void Enter();
    void CompleteEnter() { Patrol(); }
    void Patrol();
    void CompletePatrol() { Seek(); }
    void Seek();
    void CompleteSeek();
    void Fight();
    void Run();
    void CompleteRun();

private:
    void BeginVisit() override { Enter(); }
    void Sting();
};

}  // namespace snug
