/*
 * Scrolls a queue of column pairs leftwards past the flier, driven by the physics step.
 * `StartGame` lets the flier glide in without gravity until the first jump or the end of
 * `glideSeconds`. A jump restarts the lift and adds speed, which `Fly` eases back while it scores
 * passed pairs and replaces the leftmost one. A fall below the death line, or a touch seen by
 * `JumpObject`, leads to `EndGame`, and the columns stand still while `Ending` runs up to the
 * result.
 */
#include "minigames/columns/minigame5.h"

#include "game/shell/tarn_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"
#include "platform/physics/body.h"

namespace snug {
namespace {

constexpr int kPairs = 10;
constexpr int kColumnKinds = 2;
constexpr int kCoinsPerPair = 3;
constexpr float kFirstPairX = 20;
// A pair is removed left of the first; the view begins at the second, so that this is not seen.
constexpr float kLastPairX = -10;
constexpr float kViewLeft = -8.5f;
constexpr Range kOpening{3.5f, 4.5f};
constexpr float kHighestLowerColumn = -1;
constexpr float kSplashHeight = -7;

constexpr Vec2 kEntryForce{-100, -500};
constexpr float kJumpBoost = 1.5f;
constexpr float kJumpDegrees = 30;
constexpr float kGlideDegrees = 10;
// How quickly the speed and the tilt come back after a jump, as a share each second.
constexpr float kEasing = 2;

constexpr float kSecondsToWhistle = 0.2f;
constexpr float kSecondsToResult = 2;

}  // namespace

SNUG_COMPONENT(Minigame5, Minigame,
               SNUG_FIELDS(playerObject, loopingBackground, topColumn, downColumn, columnGapRange,
                           columnHeightRange, deathLineHeight, force, speedRate, fallEffect, sounds,
                           glideSeconds, glideHint),
               SNUG_MESSAGES(OnJump));
SNUG_COMPONENT(JumpObject, Component);

void Minigame5::OnStarted() {
    Minigame::OnStarted();
    TarnManager::instance->PlayMusicName("Minigame2", true);
    animator = playerObject->Get<Animator>();
    for (const auto& layer : loopingBackground) {
        layer.Begin();
    }
    Camera& camera = *Camera::Main();
    // Fixes the left edge whatever the width of the view: with a half width of 10 the camera
    // stands at x 1.5, and a wider view shows more on the right.
    camera.SetPosition(Vec2(kViewLeft + camera.HalfSize().x, camera.Position().y));
    speed = 0;
    playerObject->SetActive(false);
    for (int i = 0; i < kPairs; ++i) {
        createColumn();
    }
    scoreColumn = columns.front();
    StartOrGuide();
}

void Minigame5::StartGame() {
    if (!EnterRun()) {
        return;
    }
    playerObject->SetActive(true);
    Body& body = *playerObject->Get<Body>();
    body.AddForce(kEntryForce);
    // Without gravity the body glides. Running this twice would store the 0 as the scale to
    // restore, and the flier would never fall.
    _gravityScale = std::exchange(body.gravityScale, 0);
    glideHint->SetActive(true);
    speed = speedRate;
}

// Harmless to repeat: each jump calls it, and so does each step of play after `glideSeconds`.
void Minigame5::EndGlide() {
    playerObject->Get<Body>()->gravityScale = _gravityScale;
    glideHint->SetActive(false);
}

void Minigame5::OnJump() {
    if (!IsPlaying()) {
        return;
    }
    TarnManager::instance->PlaySound("Throw");
    EndGlide();
    speed = speedRate * kJumpBoost;
    Body& body = *playerObject->Get<Body>();
    // Wipes out the fall so far, so that a jump lifts equally however fast the flier was sinking.
    body.velocity = Vec2(0);
    body.AddForce({0, force});
    playerObject->SetRotation(kJumpDegrees);
    animator->Replay("Jump");
}

void Minigame5::OnPhysicsStep() {
    if (IsPlaying()) {
        Fly();
    } else {
        speed = 0;
    }
    // As bodies, the columns are shown between steps, and so glide at any frame rate.
    for (const Ref<Object>& column : columns) {
        column->Get<Body>()->velocity = {-speed, 0};
    }
    for (const auto& layer : loopingBackground) {
        layer.Scroll(speed);
    }
    // Checked outside of play too, so a flier stopped by a column still makes its splash when it
    // drops below the line later. `isDead` is set only after a real fall.
    if (HasFallen() && !std::exchange(isDead, true)) {
        const Vec3 flier = playerObject->Position();
        fallEffect.InstantiateAt({flier.x, kSplashHeight, flier.z});
        TarnManager::instance->PlaySound("water_splash_object_body_01");
    }
}

void Minigame5::Fly() {
    time += Time::Delta();
    if (time > glideSeconds) {
        EndGlide();
    }
    if (HasFallen()) {
        EndGame();
    }
    const float share = kEasing * Time::Delta();
    // With a step of 0.02 s the share is 0.04, so after a jump at `speedRate` 1 the speed goes
    // from 1.5 to 1.48, then on towards 1.
    speed = Lerp(speed, speedRate, share);
    playerObject->SetRotation(Lerp(playerObject->Rotation(), kGlideDegrees, share));

    if (scoreColumn->Position().x < playerObject->Position().x) {
        NextColumn();
        TarnManager::instance->PlaySoundClip(sounds.at(0));
        Earn(kCoinsPerPair);
    }
    if (columns.front()->Position().x < kLastPairX) {
        columns.front()->Remove();
        // The new pair is placed from the last one in the list, so the count stays at `kPairs`.
        columns.erase(columns.begin());
        createColumn();
    }
}

void Minigame5::createColumn() {
    const Template& upperKind = topColumn.at(Random::Int(0, kColumnKinds));
    const Template& lowerKind = downColumn.at(Random::Int(0, kColumnKinds));
    Vec3 place{kFirstPairX, 0, 0};
    if (!columns.empty()) {
        place = columns.back()->Position();
        place.x += Random::Real(columnGapRange);
    }
    place.y = Random::Real(columnHeightRange);
    // The cap matters when the upper column is high: at 3 with an opening of 3.5 the lower one
    // would be at -0.5, and is put at -1.
    const float lowerY = std::min(place.y - Random::Real(kOpening), kHighestLowerColumn);

    const Ref<Object> upper = upperKind.InstantiateAt(place);
    lowerKind.InstantiateAt({place.x, lowerY, place.z}, upper.Get());
    upper->name = "Column " + std::to_string(++count);
    columns.push_back(upper);
}

void Minigame5::NextColumn() {
    // The scored pair must still be in the list and have another after it, or `at` throws.
    scoreColumn = columns.at(std::ranges::find(columns, scoreColumn) - columns.begin() + 1);
}

void Minigame5::EndGame() {
    // A fall and a touch can both get here, and the sound and the routine must start only once.
    if (EnterEnd()) {
        TarnManager::instance->PlaySound("Punch");
        animator->Play("Fall");
        Start(Ending());
    }
}

Routine Minigame5::Ending() {
    co_await Seconds{kSecondsToWhistle};
    TarnManager::instance->PlaySound("Whistle_slide_up_01");
    co_await Seconds{kSecondsToResult};
    TarnManager::instance->StopMusic();
    OnEndGame(bonus);
}

void JumpObject::OnContactBegin(Collider&) {
    if (Minigame::instance->IsPlaying()) {
        Minigame::instance->EndGame();
    }
}

}  // namespace snug
