/*
 * Runs the bee's visits as a chain of states. Enter leads to Patrol, Patrol to Seek and Seek to
 * Fight, each through the callback given to Follow. The next OnAfterFrame settles the sting and
 * goes back to Patrol or, after enough dives, to Run, which leads home to Idle. Three taps also
 * cause Run. The methods set pace, path and state together, so a state should be entered through
 * its method.
 */
#include "house/pests/bee_controller.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/pet/char_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace snug {
namespace {

// Times its base speed.
constexpr float kDivePace = 5;
constexpr float kHomewardPace = 10;

// Seconds at home before the next visit.
constexpr int kShortestRest = 300;
constexpr int kShortestRestAfterDive = 200;
constexpr int kLongestRest = 600;

constexpr float kStingReach = 5;
constexpr int kLightestSting = 30;
constexpr int kWorstSting = 50;
constexpr int kTapsToChaseOff = 3;
constexpr Vec3 kCoinOffset{0, 0, -1};

Vec3 PointInTheAir() {
    return ItemManager::instance->GetRandomPoint(AreaType::Fly);
}

}  // namespace

SNUG_COMPONENT(BeeController, Pest, SNUG_FIELDS(initSpeed), SNUG_MESSAGES(Fight));

void BeeController::OnCreated() {
    Pest::OnCreated();
    speed = initSpeed;
}

void BeeController::OnAfterFrame() {
    if (state == BeeState::Idle) {
        AwaitVisit();
        return;
    }
    if (state == BeeState::Fight) {
        // Sting leaves Fight at once for Patrol or Run, so a dive stings once at the most.
        Sting();
    } else {
        FaceWay();
    }
    Owner().SetZ(kForegroundDepth);
}

void BeeController::Enter() {
    state = BeeState::Enter;
    fight = hitCount = 0;
    maxCount = Random::Int(1, 3);
    // The flight home of the last visit left its own pace behind.
    speed = initSpeed;
    Follow({originalPosition, PointInTheAir(), PointInTheAir()}, [this] { CompleteEnter(); });
    maxTimeSpawn = static_cast<float>(Random::Int(kShortestRest, kLongestRest));
    anim->Play("Fly");
}

void BeeController::Patrol() {
    state = BeeState::Patrol;
    // Seek has raised the pace for its dive, and this brings it back down.
    speed = initSpeed;
    Follow({PointInTheAir(), PointInTheAir(), PointInTheAir()}, [this] { CompletePatrol(); });
}

void BeeController::Seek() {
    target = GameManager::instance->GetRandomPetObject<CharController>();
    // A pet in its gift box waits far outside the house.
    if (!target || !ItemManager::instance->IsInBound(AreaType::Camera, target->Position())) {
        Run();
        return;
    }
    state = BeeState::Seek;
    speed = kDivePace * initSpeed;
    // The pet's place is taken as the dive starts. The pet may walk on, so Sting measures the
    // distance again.
    Follow({Position(), PointInTheAir(), target->Position()}, [this] { CompleteSeek(); });
    // Replaces the rest that Enter drew, so a bee that has dived may come back after 200 seconds
    // instead of 300 at the least.
    maxTimeSpawn = static_cast<float>(Random::Int(kShortestRestAfterDive, kLongestRest));
}

void BeeController::CompleteSeek() {
    // FaceWay does not run during Fight, so the bee's mirroring is reset here.
    body->SetMirrored(false);
    Fight();
}

void BeeController::Fight() {
    state = BeeState::Fight;
    ++fight;
}

void BeeController::Sting() {
    // The pet may be gone or out of reach by now. The dive has been counted all the same.
    if (target && Distance(Position(), target->Position()) < kStingReach) {
        anim->Replay("Attack");
        target->OnSupprised();
        const int hurt = Random::Int(kLightestSting, kWorstSting);
        target->stats.AddValue(StatValueType::Physic, static_cast<float>(-hurt));
    }
    // With a maxCount of 2 the third dive is the last, since fight is then 3.
    if (fight > maxCount) {
        Run();
    } else {
        Patrol();
    }
}

void BeeController::Run() {
    state = BeeState::Run;
    speed = kHomewardPace * initSpeed;
    Follow({Position(), PointInTheAir(), originalPosition}, [this] { CompleteRun(); });
}

void BeeController::CompleteRun() {
    state = BeeState::Idle;
    HideAtHome();
}

void BeeController::OnPointerUp() {
    // It has got home between the press and the release.
    if (state == BeeState::Idle) {
        return;
    }
    TarnManager::instance->PlaySound3D("Punch1", false, Position());
    TarnManager::instance->PlaySound3D("collect_item_02", false, Position());
    anim->Replay("Hit");
    GameManager::instance->LogAchivement(AchivementType::Tap_Animal, ActionType::None, -1,
                                         AnimalType::Bee);
    // A tap on a bee that is leaving is heard and logged, but neither pays nor counts.
    if (state != BeeState::Run) {
        ++hitCount;
        PayCoins(Random::Int(2, 5), kCoinOffset);
    }
    if (hitCount >= kTapsToChaseOff) {
        Run();
    }
}

}  // namespace snug
