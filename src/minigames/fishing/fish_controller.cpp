/*
 * Keeps a fish on an endless round of a tweened path, a rest and a new path, until the hook takes
 * it. `OnCached` stops the round and disables the collider. Then either `OnActive` frees the fish
 * and starts again with `Move`, or `OnDeactive` marks it as landed and hides it.
 */
#include "minigames/fishing/fish_controller.h"

#include "game/shell/tarn_manager.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/angle.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace snug {

SNUG_COMPONENT(FishController, Component,
               SNUG_FIELDS(speed, moveCount, timeWait, weight, fishType));

void FishController::OnCreated() {
    col = Owner().GetInChildren<Collider>();
    anim = Owner().GetInChildren<Animator>();
    col->SetEnabled(true);
    originalPosition = lastPosition = Position();
}

int FishController::Worth() const {
    switch (fishType) {
        case FishType::Fish:
            return 1;
        case FishType::YellowFish:
            return 5;
        case FishType::SpecialFish:
            return 10;
        default:
            // Kinds worth nothing can still be hooked, but are not counted towards the win.
            return 0;
    }
}

void FishController::Spawn() {
    state = FishState::Move;
    Move();
}

void FishController::Move() {
    state = FishState::Move;
    // Needed after a release, as `OnCached` turned the collider off.
    col->SetEnabled(true);
    anim->Play("Move");
    paths.resize(moveCount);
    for (Vec3& point : paths) {
        point = {Vec2(Minigame::GetPointInBound()), Position().z};
    }
    Tween::MoveAlong(
        Owner(), paths, speed, [this] { CompleteMove(); }, [this] { UpdateMove(); });
}

void FishController::UpdateMove() {
    if (state == FishState::Move) {
        const Vec2 back = lastPosition - Position();
        Owner().SetMirrored(back.x < 0);
        // `back` points against the motion because the art faces left. A step of 3 left and 3 up
        // gives (3, -3), hence -45 degrees, which lifts the nose. A step to the right is mirrored,
        // and `abs` gives it the same angle.
        Owner().SetLocalRotation(AngleOf({std::abs(back.x), back.y}));
    }
}

Routine FishController::CompleteMoveCoroutine() {
    state = FishState::Idle;
    anim->Play("Idle");
    co_await Seconds{timeWait};
    Move();
}

void FishController::OnCached() {
    // A rest or a swim that ran on would take it off the hook.
    StopAllRoutines();
    Tween::Stop(Owner());
    state = FishState::Cached;
    anim->Play("Hit");
    col->SetEnabled(false);
    PlayCatchSound();
}

void FishController::PlayCatchSound() const {
    TarnManager::instance->PlaySound3D("Collect_Item", false, Position());
}

void FishController::OnActive() {
    Owner().SetParent(nullptr);
    Move();
}

void FishController::OnDeactive() {
    state = FishState::DeActive;
    Owner().SetActive(false);
}

}  // namespace snug
