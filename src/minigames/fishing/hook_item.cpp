/*
 * Takes the hook through one throw at a time, with `OnFrame` running the step that belongs to the
 * state. A tap starts `Throw`, `Fly` carries the hook out, `SlowDown` brakes it after a catch or
 * at the edge of the view, and `DrawIn` brings it home. Fish that it touches on the way become its
 * children and join `fishes`. `OnHookOff` then empties that list, either paying for the haul or
 * letting it go, and the hook is ready again at once or after a shock.
 */
#include "minigames/fishing/hook_item.h"

#include "game/shell/tarn_manager.h"
#include "minigames/fishing/fish_controller.h"
#include "minigames/framework/combo.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/core/angle.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

constexpr float kWaterLevel = 1.5f;
constexpr float kLineWidth = 0.07f;
// The weight at which the hook moves at just `speedThrow` and `speedDraw`.
constexpr float kUsualWeight = 10;
// Shares of what is left, each second.
constexpr float kTurning = 20;
constexpr float kBraking = 3;
// It is drawn back once it is this slow, and is home once it is this near.
constexpr float kStopSpeed = 1;
constexpr float kReach = 1;
constexpr float kShockSeconds = 1;
// On top of their worth, for 1, 2, 3 and more fish at once.
constexpr int kComboCoins[] = {0, 2, 4, 8};
constexpr Vec3 kInFront{0, 0, -10};
constexpr Vec3 kTimeGainOffset{0, -0.5f, -10};

}  // namespace

SNUG_COMPONENT(HookItem, Component,
               SNUG_FIELDS(speedThrow, speedDraw, minWeight, cat, turtle, parrot, body, hookAnchor,
                           rodAnchor, line, timeGainPrefab, bonuses),
               SNUG_MESSAGES(OnTap));

void HookItem::OnCreated() {
    originalPosition = Position();
    originalRotation = Owner().Rotation();
}

void HookItem::OnStarted() {
    line->width = kLineWidth;
    cat->Play("Idle");
    body->SetActive(false);
}

void HookItem::OnTap(Vec2 pos) {
    if (state == HookState::Idle && pos.y < kWaterLevel) {
        Start(Throw(pos));
    }
}

Routine HookItem::Throw(Vec2 pos) {
    TarnManager::instance->PlaySound("Drag");
    target = pos;
    // The state turns active before the clip has played, which blocks a second tap, but also lets
    // `Fly` run. Zero velocity holds the hook still until the launch below.
    velocity = {};
    state = HookState::Active;
    cat->Play("Throw");
    co_await NextFrame{};
    co_await Seconds{cat->Length()};

    cat->Play("Throw_Idle");
    TarnManager::instance->PlaySound("Water_Sound01");
    co_await NextFrame{};

    body->SetActive(true);
    // The anchor moves with the clip, so the start is taken now. `DrawIn` comes back to this same
    // point.
    originalPosition = hookAnchor->Position();
    SetPosition(originalPosition);
    const float course = AngleOf(target - Vec2(originalPosition));
    velocity = DirectionOf(course) * speedThrow * SpeedRate();
    // The art points down, so a course of -90, straight down, needs a rotation of 0.
    targetRotation = course + 90;
}

float HookItem::SpeedRate() const {
    float weight = minWeight;
    for (const Ref<FishController>& fish : fishes) {
        weight += fish->weight;
    }
    // With the default `minWeight` of 5 an empty hook moves at twice the set speed, and five fish
    // of weight 1 bring it down to the set speed. The total must stay above zero.
    return kUsualWeight / weight;
}

bool HookItem::CheckPositionOutBound() const {
    const Vec2 point = Camera::Main()->WorldToViewport(Position());
    return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
}

void HookItem::OnFrame() {
    if (state == HookState::Active) {
        Fly();
    } else if (state == HookState::Catched) {
        SlowDown();
    } else if (state == HookState::Draw) {
        DrawIn();
    } else if (state == HookState::Shock) {
        time += Time::Delta();
        if (time > kShockSeconds) {
            OnIdle();
        }
    }
}

// After the clips, which move the rod.
void HookItem::OnAfterFrame() {
    line->points = {Position(), rodAnchor->Position()};
}

void HookItem::Fly() {
    SetPosition(Vec2(Position()) + velocity * Time::Delta());
    Owner().SetRotation(LerpAngle(Owner().Rotation(), targetRotation, kTurning * Time::Delta()));
    // Despite its name the check is true in view, so the hook turns back on leaving it.
    if (!CheckPositionOutBound()) {
        OnCatched();
    }
}

void HookItem::SlowDown() {
    velocity = Lerp(velocity, Vec2(0), kBraking * Time::Delta());
    SetPosition(Vec2(Position()) + velocity * Time::Delta());
    if (glm::length(velocity) < kStopSpeed) {
        OnDraw();
    }
}

void HookItem::DrawIn() {
    SetPosition(Lerp(Position(), originalPosition, speed * Time::Delta()));
    // Each step covers only a share of the way left, so the hook would creep for long near the end
    // without this reach.
    if (Distance(Position(), originalPosition) < kReach) {
        OnHookOff();
    }
}

void HookItem::OnContactBegin(Collider& other) {
    const bool isOut =
        state == HookState::Active || state == HookState::Catched || state == HookState::Draw;
    // Looks upwards because the collider may sit on a child of the fish. Anything that is no fish
    // is ignored, and a fish already on the hook is not added twice.
    const Ref<FishController> fish = other.Owner().GetInParents<FishController>();
    if (isOut && fish && fish->state != FishState::Cached) {
        // A catch while being drawn in also goes back to `Catched`. The velocity is already below
        // `kStopSpeed`, so the next frame calls `OnDraw` again, which works out the speed with the
        // added weight.
        OnCatched();
        fish->Owner().SetParent(&Owner());
        fish->OnCached();
        fishes.push_back(fish);
    }
}

void HookItem::OnIdle() {
    state = HookState::Idle;
    body->SetActive(false);
}

void HookItem::OnDraw() {
    state = HookState::Draw;
    speed = speedDraw * SpeedRate();
}

void HookItem::OnShock() {
    body->SetActive(false);
    state = HookState::Shock;
    time = 0;
    PlayCrew("Shock");
}

void HookItem::OnHookOff() {
    state = HookState::Idle;
    Owner().SetRotation(originalRotation);
    Minigame& game = *Minigame::instance;
    // After time is up the haul is let go unpaid, and the count of landed fish stays as it was.
    if (game.time >= game.maxTime) {
        ReleaseHaul();
        return;
    }
    if (AnnounceHaul()) {
        OnShock();
        // One jellyfish costs the whole haul, good fish included.
        ReleaseHaul();
    } else {
        PayHaul();
        OnIdle();
    }
    // Comes after the payment, because it counts the fish that `PayHaul` has marked as landed and
    // may finish the game.
    game.UpdateLive();
}

bool HookItem::AnnounceHaul() const {
    bool isShocked = false;
    for (const Ref<FishController>& fish : fishes) {
        if (fish->fishType == FishType::Squirt) {
            TarnManager::instance->PlaySound("whoosh_swish_med_03");
            timeGainPrefab.InstantiateAt(fish->Position() + kTimeGainOffset);
        } else if (fish->fishType == FishType::JellyFish) {
            TarnManager::instance->PlaySound("Jellyfish");
            isShocked = true;
        }
    }
    return isShocked;
}

void HookItem::PayHaul() {
    int coins = 0;
    int count = 0;
    for (const Ref<FishController>& fish : std::exchange(fishes, {})) {
        coins += fish->Worth();
        count += fish->IsTarget();
        fish->OnDeactive();
    }
    PlayCrew(count > 0 ? "Happy" : "Idle");
    if (count > 0) {
        // A plain and a yellow fish are worth 1 + 5, and the combo for two adds 2, so 8 coins are
        // paid. Squid and the like do not raise the combo.
        coins += ForCombo(kComboCoins, count);
        PlayComboSound(count);
        ShowCombo(bonuses, count, hookAnchor->Position() + kInFront);
        Minigame::instance->SpawnCoin(Position() + kInFront, coins);
        Minigame::instance->Earn(coins);
    }
}

void HookItem::ReleaseHaul() {
    // Empties `fishes` as well, or the next throw would still be slowed by their weight.
    for (const Ref<FishController>& fish : std::exchange(fishes, {})) {
        fish->OnActive();
    }
}

void HookItem::PlayCrew(std::string_view clip) const {
    for (const Ref<Animator>& member : {cat, turtle, parrot}) {
        member->Play(clip);
    }
}

}  // namespace snug
