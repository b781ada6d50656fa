/*
 * Runs a predator's round: Idle waits in hiding, Seek chases the nearest free chicken, and a grab
 * leads to Run, which carries it back to the hiding place. A tap or OnFlee breaks in with Request,
 * and the routine under way then ends in CheckAbort, which starts Hit or Flee. Each grab and
 * release changes the chicken first and then has the game recount, as the count goes by which
 * chickens are caught.
 */
#include "minigames/chickens/fox_controller.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "minigames/chickens/chicken_controller.h"
#include "minigames/framework/gizmo_point.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/nav/agent.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// Seconds.
constexpr float kWaitSpread = 0.5f;
constexpr float kLaterWait = 10;
constexpr float kQuietEnding = 5;

constexpr float kSight = 1000;
constexpr float kReach = 3;
// Times its top speed: the pace of its clip, and the agent's.
constexpr Range kFleePace{1, 1.3f};
constexpr float kFleeSpeed = 2;
constexpr Vec3 kCoinOffset{0, 2, -1};

struct Kind {
    int coins;
    std::string_view hurtSound;
};

Kind KindOf(AnimalType type) {
    switch (type) {
        case AnimalType::Fox:
            return {1, "Fox_Hurt"};
        case AnimalType::Snake:
            return {2, "Snake_Hurt"};
        case AnimalType::Eagle:
            return {5, "Eagle_Hurt"};
        default:
            return {1, ""};
    }
}

}  // namespace

SNUG_COMPONENT(FoxController, AnimalController, SNUG_FIELDS(maxTimeWait, grabEffect));

void FoxController::Load() {
    speed = maxSpeed / 2;
    targets = Scene::FindAll<ChickenController>();
    fleePoint = agent->Position();
    col2D = Get<CircleCollider>();
}

void FoxController::DoAction() {
    if (!Minigame::instance->IsPlaying()) {
        return;
    }
    anim->speed = 1;
    isAbort = isArrived = false;
    switch (state) {
        case AnimalState::Idle:
            return Perform(Idle());
        case AnimalState::Seek:
            return Perform(Seek());
        case AnimalState::Run:
            return Perform(Run());
        case AnimalState::Flee:
            return Perform(Flee());
        case AnimalState::Hit:
            return Perform(Hit("Hit_"));
        case AnimalState::Hit_Grab:
            return Perform(Hit("Hit_Grab_"));
        default:
            return;
    }
}

void FoxController::OnFlee() {
    if (state == AnimalState::Flee) {
        return;
    }
    agent->Stop();
    if (state == AnimalState::Run || state == AnimalState::Hit_Grab) {
        Release();
    }
    Request(AnimalState::Flee);
}

void FoxController::OnTap() {
    const Kind kind = KindOf(animalType);
    TarnManager::instance->PlaySound("Punch2");
    if (IsHunting()) {
        agent->Stop();
        // Only in Run does it carry a chicken; while it seeks, the target is still free.
        if (state == AnimalState::Run) {
            Release();
        }
        Request(AnimalState::Hit);
        Minigame::instance->SpawnCoin(Position() + kCoinOffset, kind.coins, &Owner());
        Minigame::instance->Earn(kind.coins);
        GameManager::instance->LogAchivement(AchivementType::Dissmiss_Animal, ActionType::None, -1,
                                             animalType);
    }
    // Stays off until Idle or Seek turns it on again, so that a dazed or fleeing predator can't be
    // tapped twice.
    col2D->SetEnabled(false);
    if (!kind.hurtSound.empty()) {
        TarnManager::instance->PlaySound(kind.hurtSound);
    }
}

void FoxController::GetTarget() {
    float nearest = kSight;
    for (const Ref<ChickenController>& chicken : targets) {
        if (chicken && !chicken->IsCaught() &&
            Distance(Position(), chicken->Position()) < nearest) {
            // Each nearer chicken lowers the bar for the rest: of distances 12, 7 and 9, the
            // second wins.
            nearest = Distance(Position(), chicken->Position());
            target = chicken;
        }
    }
}

Vec2 FoxController::GetFleePoint() const {
    // With no markers to hide at, it goes back to where it started.
    return fleePoints.empty() ? originalPosition : Random::Pick(fleePoints)->Position();
}

Routine FoxController::Idle() {
    col2D->SetEnabled(true);
    // The last raid ended at the old hiding place. It jumps to a newly picked one, so the next
    // raid may come from another side.
    fleePoint = GetFleePoint();
    PlaceAt(fleePoint);
    // It peers into the yard.
    Face(Vec2(0));
    anim->Replay(Facing("Idle_"));
    // With maxTimeWait at 1 this is between 0.5 and 1.5 seconds; later waits are between 9.5 and
    // 10.5.
    co_await Wait(Random::Real(maxTimeWait - kWaitSpread, maxTimeWait + kWaitSpread));
    maxTimeWait = kLaterWait;
    GetTarget();
    const Minigame& game = *Minigame::instance;
    // No raid begins in the last five seconds: with maxTime at 15, the clock must be below 10.
    // Otherwise CheckAbort clears the state and it hides for another turn.
    if (!isAbort && target && game.time < game.maxTime - kQuietEnding) {
        Request(AnimalState::Seek);
    }
    CheckAbort();
}

Routine FoxController::Seek() {
    col2D->SetEnabled(true);
    GetTarget();
    agent->maxSpeed = maxSpeed;
    speed = RandomTrot();
    while (target && !isAbort) {
        // Another predator may have caught the target, or the player may be holding it. If no
        // chicken is free, it goes on following the old one but can't grab it.
        if (!IsTargetFree()) {
            GetTarget();
        }
        anim->Play(Facing("Seek_"));
        agent->SetDestination(target->Position());
        co_await NextFrame{};
        // A tap in the very frame of the grab still counts.
        if (!isAbort && IsTargetFree() && Distance(Position(), target->Position()) < kReach) {
            // Requests Run, which sets isAbort, so the loop ends and CheckAbort starts the way
            // back.
            Grab();
        }
    }
    // Without an abort the loop ends only when there is no target at all.
    if (!isAbort) {
        Request(AnimalState::Flee);
    }
    CheckAbort();
}

Routine FoxController::Run() {
    speed = RandomTrot();
    co_await DoAnim(Facing("Start_Run_"));
    co_await GoIntoHiding();
}

Routine FoxController::Flee() {
    speed = maxSpeed * Random::Real(kFleePace);
    // Stays doubled until the next Seek sets it back.
    agent->maxSpeed = maxSpeed * kFleeSpeed;
    anim->Play(Facing("Flee_"));
    co_await GoIntoHiding();
}

Routine FoxController::GoIntoHiding() {
    // Nothing here lets go of the chicken, so one that is carried all the way stays caught.
    co_await MoveToPoint(fleePoint);
    if (!isAbort) {
        state = AnimalState::Idle;
    }
    CheckAbort();
}

Routine FoxController::Hit(std::string clipPrefix) {
    anim->Play(Facing(clipPrefix));
    co_await Wait(kDazedTime);
    // Follows even if the wait was cut short, so a hit leads to flight either way.
    Request(AnimalState::Flee);
    CheckAbort();
}

bool FoxController::IsTargetFree() const {
    return target && !target->IsCaught() && target->state != AnimalState::Hold;
}

void FoxController::Grab() {
    Request(AnimalState::Run);
    agent->Stop();
    target->OnCached();
    if (grabEffect) {
        grabEffect.InstantiateAt(target->Position());
    }
    Minigame::instance->UpdateLive();
}

void FoxController::Release() {
    if (target) {
        // Moved while still hidden, so that it reappears beside the predator and not where it was
        // caught.
        target->PlaceAt(Position());
        target->OffCached();
    }
    Minigame::instance->UpdateLive();
}

}  // namespace snug
