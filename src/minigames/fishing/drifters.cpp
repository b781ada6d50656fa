/*
 * Swims creatures by pushing a physics body, in place of the tweened paths of `FishController`.
 * `Move` sets the swimming gravity and starts a routine that pushes towards a random point, rests,
 * and calls `Move` again. The hook breaks this cycle through `OnCached`, and `OnActive` resumes it
 * after a fall. The derived classes differ in gravity, fall time, rest and steering.
 */
#include "minigames/fishing/drifters.h"

#include "game/shell/tarn_manager.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/core/angle.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace snug {
namespace {

// A swim ends this near its target, or at this height.
constexpr float kReach = 1;
constexpr float kHighestSwim = -1;
constexpr float kSteering = 50;
// Seconds.
constexpr int kShortestSwim = 2;
constexpr int kLongestSwim = 9;
constexpr Range kJellyRest{1, 2};
// Degrees.
constexpr int kJellyStartTilt = 15;
constexpr Range kJellyTilt{-30, 30};

}  // namespace

SNUG_COMPONENT(Drifter, FishController);
SNUG_COMPONENT(JellyFishController, Drifter);
SNUG_COMPONENT(SquirtController, Drifter);

void Drifter::OnStarted() {
    seaBed = Scene::FindWithTag("SeaBed")->Get<BoxCollider>();
    rigid = Get<Body>();
    Move();
}

void Drifter::Move() {
    rigid->gravityScale = _swimGravity;
    Start(CompleteMoveCoroutine());
}

Routine Drifter::CompleteMoveCoroutine() {
    state = FishState::Idle;
    target = Minigame::GetPointInBound();
    anim->Play("Move");
    // The upper bound of `Random::Int` is left out, so the 1 is added to make 9 seconds possible.
    auto timeLeft = static_cast<float>(Random::Int(kShortestSwim, kLongestSwim + 1));
    while (Distance(Position(), target) > kReach && timeLeft > 0 && Position().y < kHighestSwim) {
        Push();
        timeLeft -= Time::Delta();
        co_await NextFrame{};
    }
    // Rights a creature lying on the sea bed, so that its next push, which goes head first, lifts
    // it off.
    if (col->IsTouching(*seaBed)) {
        Owner().SetRotation(0);
    }
    co_await Rest();
    Move();
}

void Drifter::Push() {
    const Vec2 up = DirectionOf(Owner().Rotation() + 90);
    const Vec2 way = target - Vec2(Position());
    // By a nominal frame, or a slow machine would have the faster swimmers.
    rigid->velocity = up * speed * Time::kFrame;
    // Facing up with the target 4 to the right, the bracket is 4 and the turn is clockwise. It is
    // 0 with the target straight ahead.
    rigid->angularVelocity = -kSteering * Time::kFrame * (way.x * up.y - way.y * up.x);
}

void Drifter::OnCached() {
    FishController::OnCached();
    rigid->isKinematic = true;
    // The last push would otherwise go on moving the kinematic body, away from the hook.
    rigid->velocity = {};
    rigid->angularVelocity = 0;
}

Routine Drifter::Fall() {
    state = FishState::Idle;
    // At once, or the next throw would drag it through the sea bed.
    Owner().SetParent(nullptr);
    col->SetEnabled(true);
    rigid->isKinematic = false;
    rigid->gravityScale = 1;
    co_await Seconds{Random::Real(_fallTime)};
    Move();
}

void JellyFishController::OnStarted() {
    Owner().SetRotation(static_cast<float>(Random::Int(-kJellyStartTilt, kJellyStartTilt)));
    Drifter::OnStarted();
}

void JellyFishController::Push() {
    Drifter::Push();
    const float tilt = Owner().Rotation();
    // Within 30 degrees of upright the clamp changes nothing; a tilt of 60 is eased towards 30.
    Owner().SetRotation(LerpAngle(tilt, kJellyTilt.Clamp(SignedAngle(tilt)), Time::Delta()));
}

Routine JellyFishController::Rest() {
    co_await Seconds{Random::Real(kJellyRest)};
}

Routine SquirtController::Rest() {
    co_await NextFrame{};
}

void SquirtController::PlayCatchSound() const {
    TarnManager::instance->PlaySound("Collect_Item");
}

}  // namespace snug
