/*
 * Moves and draws the boar from a state and a few flags. Input sets the state and the direction,
 * caught items set the power-up and the chewing, and each frame turns these into a step and a clip
 * each for body and head. A loss sets `Cached`, which shuts out both input and frame updates while
 * `Lose` waits to end the game.
 */
#include "minigames/fruit/boar_fruit_game.h"

#include "game/shell/tarn_manager.h"
#include "minigames/fruit/minigame6.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr float kPowerUp = 1.5f;
// Seconds.
constexpr float kChewTime = 1;
constexpr float kTumbleTime = 1;

}  // namespace

SNUG_COMPONENT(BoarFruitGame, Component, SNUG_FIELDS(originalSpeed, animator, direction));

void BoarFruitGame::OnFrame() {
    // Otherwise the next frame would replace the failure clips with idle ones.
    if (state == AnimalState::Cached) {
        return;
    }
    if (state == AnimalState::Run) {
        PlayBody(isPower ? "Run_PowerUp_" : "Run_");
        Vec2 at = animator->Position();
        // At the default speed of 10, a frame of 0.02 seconds moves it 0.2 units, or 0.3 with the
        // power-up.
        at.x += (direction == Direction::R ? speed : -speed) * Time::Delta();
        // The clamp stops the boar at the edge of the field, though its running clip plays on.
        animator->SetPosition(Vec2(Minigame6::kField.Clamp(at.x), at.y));
    } else {
        PlayBody("Idle_");
    }
    animator->Play(HeadClip());
}

void BoarFruitGame::RunTowards(Direction side) {
    if (state != AnimalState::Cached) {
        direction = side;
        isMove = true;
        state = AnimalState::Run;
    }
}

void BoarFruitGame::OnStop() {
    isMove = false;
    // Letting go of a control after the loss must not turn `Cached` back into Idle.
    if (state == AnimalState::Run) {
        state = AnimalState::Idle;
    }
}

void BoarFruitGame::OnIncreaseSpeed() {
    isPower = true;
    // Worked out from the original speed, so power-ups do not add up: a second one leaves 15 at
    // 15.
    speed = originalSpeed * kPowerUp;
}

void BoarFruitGame::ResetSpeed() {
    isPower = false;
    speed = originalSpeed;
}

void BoarFruitGame::Eat() {
    isEat = true;
    After(kChewTime, [this] { OffEat(); });
}

void BoarFruitGame::OnLose() {
    // Comes first, so that no later frame or press can undo the failure pose.
    state = AnimalState::Cached;
    animator->Play("Head_Fail");
    PlayBody("Fail_");
    Start(Lose());
}

Routine BoarFruitGame::Lose() {
    // The game stays in play during this wait; the end comes after the tumble.
    co_await Seconds{kTumbleTime};
    TarnManager::instance->PlaySound("Fall");
    Minigame::instance->EndGame();
}

void BoarFruitGame::PlayBody(std::string_view clipPrefix) {
    // The direction's name completes the clip's: "Run_" facing right becomes "Run_R".
    animator->Play(std::string(clipPrefix) + EnumName(direction));
}

std::string_view BoarFruitGame::HeadClip() const {
    // The order ranks the clips: the power-up hides chewing, and chewing hides running.
    if (isPower) {
        return "Head_PowerUp";
    }
    if (isEat) {
        return "Head_Eat";
    }
    return isMove ? "Head_Run" : "Head_Idle";
}

}  // namespace snug
