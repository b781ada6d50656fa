/*
 * Messages drive the character through its jump: `StartJump` begins a charge, `OnFrame` adds to
 * it, `EndJump` turns it into the body's velocity, and `PlayerLanded` allows the next charge. The
 * state flags are shared by all of these, and `isDead` stops charging and jumping until `NotDead`
 * clears it. Score and game over go to the controller object, which `OnStarted` must have found
 * first. `Rescale` runs beside this as a routine of its own, one physics step at a time.
 */
#include "minigames/hopper/skl_player.h"

#include "game/shell/tarn_manager.h"
#include "minigames/hopper/types.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gfx/particles.h"
#include "platform/physics/body.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"

namespace snug::Skyleap {
namespace {

constexpr float kSecondsToGameOver = 0.5f;
constexpr float kRescaleSeconds = 1;
// How far in front of the character its effects are drawn.
constexpr float kEffectLead = 20;

void Play(const Ref<Particles>& effect, const AudioClip& sound) {
    if (effect) {
        effect->Play();
    }
    TarnManager::instance->PlaySoundClip(sound);
}

}  // namespace

SNUG_COMPONENT(SKLPlayer, Component,
               SNUG_FIELDS(jumpChargeSpeed, jumpChargeMax, moveSpeed, powerBar, jumpEffect,
                           landEffect, perfectEffect, soundStartJump, soundEndJump, soundLand,
                           soundCrash, soundPerfect),
               SNUG_MESSAGES(StartJump, EndJump, PlayerLanded, PerfectLanding, ChangeScore, Die,
                             NotDead, Rescale));

void SKLPlayer::OnCreated() {
    animator = Get<Animator>();
}

void SKLPlayer::OnStarted() {
    originalScale = Owner().LocalScale();
    gameController = Scene::FindWithTag(kControllerTag);
    for (const Ref<Particles>& effect : {jumpEffect, landEffect, perfectEffect}) {
        if (effect) {
            effect->Owner().SetZ(Position().z - kEffectLead);
        }
    }
}

void SKLPlayer::OnFrame() {
    if (isDead) {
        return;
    }
    if (startJump) {
        Charge();
    }
    // `EndJump` clears `isFalling` and the first downward speed sets it, so the clip starts once
    // in a jump rather than on every frame of the fall.
    if (!isFalling && Get<Body>()->velocity.y < 0) {
        isFalling = true;
        animator->Play("Falling");
    }
}

void SKLPlayer::StartJump(bool playerAutoJump) {
    if (isDead) {
        return;
    }
    autoJump = playerAutoJump;
    // A call in the air is not kept for the landing. A second call during a charge starts it again
    // from 0.
    if (isLanded) {
        jumpPower = 0;
        startJump = true;
        animator->Play("JumpStart");
        ShowPowerBar();
        TarnManager::instance->PlaySoundClip(soundStartJump);
    }
}

void SKLPlayer::Charge() {
    // At the default 30 a second, 20 is reached in about 0.67 seconds. The last step may pass the
    // maximum: at 0.03 seconds a frame, 19.8 becomes 20.7, and the jump gets that speed.
    if (jumpPower < jumpChargeMax) {
        jumpPower += Time::Delta() * jumpChargeSpeed;
        ShowPowerBar();
    } else if (autoJump) {
        EndJump();
    } else {
        animator->Play("FullPower");
    }
}

void SKLPlayer::ShowPowerBar() {
    if (powerBar) {
        powerBar->SetActive(true);
        powerBar->SetPosition(Canvas::FromWorld(Position()));
        // A charge of 10 out of 20 fills half the image. The clamp keeps a charge just past the
        // maximum at a full bar.
        powerBar->Find("Base/FillAmount")->Get<Image>()->fillAmount =
            Clamp01(jumpPower / jumpChargeMax);
    }
}

void SKLPlayer::EndJump() {
    // After `Charge` has ended a full charge by itself, the later release finds `startJump` false
    // and causes no second jump.
    if (isDead || !isLanded || !startJump) {
        return;
    }
    Owner().SetParent(nullptr);
    startJump = isLanded = isFalling = false;
    isJumping = true;
    Get<Body>()->velocity = {moveSpeed, jumpPower};
    animator->Play("JumpEnd");
    if (powerBar) {
        powerBar->SetActive(false);
    }
    Play(jumpEffect, soundEndJump);
}

void SKLPlayer::PlayerLanded() {
    isJumping = false;
    // The fall is over, and the body's settling must not be taken for another.
    isLanded = isFalling = true;
    animator->Play("Landed");
    Play(landEffect, soundLand);
}

void SKLPlayer::PerfectLanding(int) {
    Play(perfectEffect, soundPerfect);
}

void SKLPlayer::ChangeScore(Ref<Object> landedObject) {
    gameController->Send("ChangeScore", landedObject);
}

void SKLPlayer::Die() {
    // Further hits while dead send no second "GameOver".
    if (std::exchange(isDead, true)) {
        return;
    }
    gameController->Send("GameOver", kSecondsToGameOver);
    TarnManager::instance->PlaySoundClip(soundCrash);
    if (powerBar) {
        powerBar->SetActive(false);
    }
}

Routine SKLPlayer::Rescale(float targetScale) {
    const int turn = ++_rescales;
    // Measured from the first size, so calls do not multiply: 2 and then 1 ends at the first size.
    const Vec2 target = originalScale * targetScale;
    for (float left = kRescaleSeconds; left > 0; left -= Time::kFixedStep) {
        // Each step closes only a fraction of the remaining gap. With steps of 0.02 seconds, 50 of
        // them cover about 64 percent, and the assignment after the loop covers the rest.
        Owner().SetLocalScale(Lerp(Owner().LocalScale(), target, Time::kFixedStep));
        co_await PhysicsStep{};
        // A newer call has taken over. Without this exit, the older one would go on pulling
        // towards its own target and finally set it.
        if (turn != _rescales) {
            co_return;
        }
    }
    Owner().SetLocalScale(target);
}

}  // namespace snug::Skyleap
