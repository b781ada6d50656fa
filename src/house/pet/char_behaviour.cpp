/*
 * Holds the routines that play out a pet's actions, from patrolling and greeting to chasing the
 * mouse and teasing another pet. RoutineFor picks one by actionType and it then runs over many
 * frames, handing control back at each co_await. The long loops test isAbort on every round, which
 * is how a new request gets a routine to end. Pace and movement flags set here are not put back
 * here, since CheckAbort does that before the next action.
 */
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/pests/mouse_controller.h"
#include "house/pet/char_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

constexpr int kItchChance = 30;
constexpr float kItchyBelow = 0.5f;
constexpr float kWellRested = 0.95f;

// Around the middle of the view, and from the front edge of the floor.
constexpr Range kGreetingX{-15, 15};
constexpr Range kGreetingY{2, 8};

constexpr float kTeasePace = 2;
constexpr float kFleePace = 1.5f;
constexpr float kHurriedAnimation = 1.5f;
constexpr float kTeaseReach = 5;
constexpr float kTeaseStepSeconds = 0.1f;
constexpr int kJeerChance = 29;

// From `least` to `most`, both included.
float WholeSeconds(int least, int most) {
    // Random::Int leaves out its upper bound, hence the + 1: WholeSeconds(3, 5) gives 3, 4 or 5.
    return static_cast<float>(Random::Int(least, most + 1));
}
constexpr float kHuntPace = 1.2f;

}  // namespace

Routine CharController::Patrol() {
    if (Random::Percent(kItchChance) && stats.GetRatio(StatValueType::Bath) < kItchyBelow) {
        co_await PlayFor("Itching_L", WholeSeconds(3, 5));
        co_return;
    }
    int steps = Random::Int(3, 7);
    SetDirection(Random::Percent(51) ? Direction::R : Direction::L);
    for (; steps > 0 && !isAbort; --steps) {
        co_await PatrolStep();
    }
}

Routine CharController::PatrolStep() {
    // Out of 100 rolls: 30 run to a random point, 20 play Standby, 10 play Idle_L, 20 play Special
    // and 20 speak.
    const int roll = Random::Int(0, 100);
    if (roll < 30) {
        SetTarget(AreaType::All);
        co_await RunToPoint();
    } else if (roll < 50) {
        co_await PlayFor("Standby", WholeSeconds(1, 9));
    } else if (roll < 60) {
        co_await PlayFor("Idle_L", WholeSeconds(1, 9));
    } else if (roll < 80) {
        BeginInteraction(InteractType::Touch);
        co_await DoAnim("Special");
        EndInteraction(InteractType::Touch);
    } else {
        co_await Speak();
    }
}

// Comes to the front of the view and greets the player.
Routine CharController::Call() {
    target = {Camera::Main()->Position().x + Random::Real(kGreetingX),
              ItemManager::instance->roomBoundY.min + Random::Real(kGreetingY), 0};
    Routine approach = Is(PetType::Parrot) ? WalkToPoint() : RunToPoint();
    co_await approach;
    const int roll = Random::Int(0, 100);
    // The conditional evaluates one branch only, so a single greeting is made: Standby in 40 of
    // 100 rolls, Speak in 20 and Love in 40.
    Routine greeting = roll < 40 ? DoAnim("Standby") : roll < 60 ? Speak() : Love();
    co_await greeting;
    co_await PlayFor("Idle_L", WholeSeconds(3, 4));
}

Routine CharController::Stop() {
    co_await Wait(anim->Length());
    co_await DoAnim("Idle_L");
}

Routine CharController::Supprised() {
    PlayVoice("Supprised");
    co_await Tumble("Teased");
}

Routine CharController::Fall() {
    PlaySound("Fall");
    // Takes 10 to 29 points off. A fall can thus push Physic below kUrgentNeed, where IsUnwell
    // holds and seats such as a feeding place with anchors turn the pet away.
    stats.AddValue(StatValueType::Physic, -static_cast<float>(Random::Int(10, 30)));
    PlaySound("Drop");
    co_await Tumble("Fall_L");
}

// A tortoise cannot get up again until something else happens to it.
Routine CharController::Tumble(std::string state) {
    return Is(PetType::Tortoise) ? PlayUntilAbort(std::move(state)) : DoAnim(std::move(state));
}

Ref<MouseController> CharController::GetMouse() {
    if (!_mouse) {
        _mouse = Scene::Find<MouseController>();
    }
    return _mouse;
}

// It gives up when it has caught up, or when the mouse is back in its hole.
Routine CharController::Mouse() {
    isMoving = true;
    // CheckAbort leaves isArrived true, so without this the loop below would end before its first
    // round.
    isArrived = false;
    SetPace(kHuntPace, 1);
    // GetMouse comes first because it fills _mouse, or finds none, before the state is read
    // through it. The destination is set anew each frame since the mouse keeps moving.
    while (GetMouse() && _mouse->state != MouseState::Idle && !isAbort && !isArrived) {
        agent->SetDestination(_mouse->Position());
        anim->Play("Run_Angry_L");
        co_await EndOfFrame();
    }
    agent->Stop();
}

Routine CharController::Tease() {
    if (petTarget) {
        LookToTarget(petTarget->Position());
    }
    co_await DoAnim("Tease");
    // The other pet may be gone after any co_await, so petTarget is tested again here and on each
    // round of the loop.
    if (!petTarget) {
        co_return;
    }
    SetPace(kTeasePace, kHurriedAnimation);
    co_await RunToPoint();
    // Makes 100 to 499 rounds at most, each ending in a pause of a tenth of a second. Rounds
    // within reach also wait for Speak_L, so they last longer.
    for (int steps = Random::Int(100, 500); steps > 0 && petTarget && !isAbort; --steps) {
        if (Distance(Position(), petTarget->Position()) < kTeaseReach) {
            petTarget->OnTeased();
            agent->Stop();
            co_await DoAnim("Speak_L");
            if (Random::Percent(kJeerChance)) {
                PlayVoice("Speak");
            }
        } else {
            agent->SetDestination(petTarget->Position());
            anim->Play("Run_L");
        }
        co_await Wait(kTeaseStepSeconds);
    }
}

Routine CharController::Teased() {
    co_await DoAnim("Teased");
    SetTarget(AreaType::All);
    SetPace(kFleePace, kHurriedAnimation);
    co_await RunToPoint();
}

// Leaps out of its box.
Routine CharController::Gift() {
    co_await JumpDown(0, 20, 30);
    co_await Love();
}

// Stays on the table until it is picked up or called.
Routine CharController::Table() {
    if (equipment) {
        Sit();
    }
    // ReleaseEquipment empties the field, which ends the stay even without an abort.
    while (equipment && !isAbort) {
        const int roll = Random::Int(0, 100);
        if (CheckSick()) {
            // This wait keeps a sick pet from going round the loop again and again within one
            // frame.
            co_await EndOfFrame();
        } else if (roll < 10) {
            co_await Speak();
        } else if (roll < 60) {
            co_await PlayFor("Idle_L", WholeSeconds(5, 14));
        } else {
            anim->Play("Sleep");
            while (stats.GetRatio(StatValueType::Bed) < kWellRested && !isAbort) {
                co_await EndOfFrame();
            }
        }
    }
}

}  // namespace snug
