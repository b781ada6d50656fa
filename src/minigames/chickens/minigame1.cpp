/*
 * Runs a round of the chicken defence. StartGame works out the level's numbers, has the spawners
 * fill the yard, and then gathers the chickens, whose count becomes the maximum. Predators call
 * UpdateLive at each grab and release, and the round finishes when no chicken is left free. A tap
 * swings the hammer, goes to each predator under it, and pays a bonus by how many of them were
 * hunting.
 */
#include "minigames/chickens/minigame1.h"

#include <fmt/format.h>

#include "game/shell/tarn_manager.h"
#include "minigames/chickens/animal_spawner.h"
#include "minigames/chickens/chicken_controller.h"
#include "minigames/chickens/fox_controller.h"
#include "minigames/framework/combo.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

constexpr float kChickenSpeed = 5;

constexpr float kHammerTime = 0.2f;
constexpr float kHammerDepth = -80;
// By the number of predators that one tap hits.
constexpr int kHitCoins[] = {1, 3, 7, 12};
constexpr Vec2 kRewardOffset{0, 2};
constexpr float kPopUpDepth = -180;
constexpr float kPopUpScale = 3;
constexpr float kCoinDepth = -81;

// The level table.

int SecondsAt(int level) {
    // One second more for every two levels: level 20 gives 25, and from level 60 it stays at 45.
    return std::clamp(level / 2 + 15, 15, 45);
}

int ChickensAt(int level) {
    // Starts at three, with one more every five levels, so level 10 has five.
    return level / 5 + 3;
}

float PredatorSpeedAt(int level) {
    // Rises ever more slowly: 35 at level 25, and at most 55, reached at level 625.
    return 30 + std::min(std::sqrt(static_cast<float>(level)), 25.0f);
}

int FoxesAt(int level) {
    // One more each level up to 9 at level 4, then one more every five levels: 10 at level 5, 12
    // at level 19 and 13 in the twenties. From level 30 it is a random 10 to 14.
    if (level < 5) {
        return level + 5;
    }
    if (level < 20) {
        return (level - 5) / 5 + 10;
    }
    return level < 30 ? 13 : Random::Int(10, 15);
}

// A predator that comes at every so many levels, one more each time, until chance takes over.
struct Visitor {
    static constexpr int kLastCountedLevel = 30;

    int every;
    int fewest;
    int most;

    int CountAt(int level) const {
        // Snakes, at every fifth level, number 3 at level 15 and 6 at level 30; at level 35 chance
        // gives 5 to 9. At level 12 none come.
        if (level % every != 0) {
            return 0;
        }
        return level <= kLastCountedLevel ? level / every : Random::Int(fewest, most + 1);
    }
};

constexpr Visitor kSnakes{.every = 5, .fewest = 5, .most = 9};
constexpr Visitor kEagles{.every = 10, .fewest = 1, .most = 4};

}  // namespace

SNUG_COMPONENT(Minigame1, LevelGame,
               SNUG_FIELDS(chickenNumber, chickenSpawner, foxSpawner, snakeSpawner, eagleSpawner,
                           hammerEffect, bonuses),
               SNUG_MESSAGES(OnFingerDown));

void Minigame1::OnStarted() {
    LevelGame::OnStarted();
    chickenNumber->text.clear();
    TarnManager::instance->PlayMusicName("Minigame1", true);
    StartOrGuide();
    hammerEffect->SetActive(false);
}

void Minigame1::StartGame() {
    // If the run can't be entered, nothing is spawned.
    if (!EnterRun()) {
        return;
    }
    Load();
    // Has to follow Load, which spawns the chickens that are gathered here.
    chickens = Scene::FindAll<ChickenController>();
    maxLive = live = static_cast<int>(chickens.size());
    UpdateLive();
}

void Minigame1::Load() {
    const auto set = [](AnimalSpawner& spawner, int count, float speed) {
        spawner.maxNumber = count;
        spawner.speed = speed;
    };
    const float speed = PredatorSpeedAt(gameLevel);
    maxTime = static_cast<float>(SecondsAt(gameLevel));
    set(*chickenSpawner, ChickensAt(gameLevel), kChickenSpeed);
    set(*foxSpawner, FoxesAt(gameLevel), speed);
    set(*snakeSpawner, kSnakes.CountAt(gameLevel), speed);
    set(*eagleSpawner, kEagles.CountAt(gameLevel), speed);
    for (const auto& spawner : {chickenSpawner, foxSpawner, snakeSpawner, eagleSpawner}) {
        spawner->Spawn();
    }
}

void Minigame1::UpdateLive() {
    live = static_cast<int>(std::ranges::count_if(
        chickens, [](const auto& chicken) { return chicken && !chicken->IsCaught(); }));
    chickenNumber->text = fmt::format("{}/{}", live, maxLive);
    // StartGame comes through here too, so a yard without chickens finishes at once.
    if (live == 0) {
        Finish();
    }
}

void Minigame1::OnFrame() {
    LevelGame::OnFrame();
    // Counts only until the hammer's time has run out, then keeps it hidden until a tap sets the
    // count back to zero.
    if (timeHit > kHammerTime) {
        hammerEffect->SetActive(false);
    } else {
        timeHit += Time::Delta();
    }
}

std::string Minigame1::TimeLeftText(float seconds) const {
    // Part seconds are dropped: 75.9 shows as 01:15.
    const int left = static_cast<int>(seconds);
    return fmt::format("{:02}:{:02}", left / 60, left % 60);
}

void Minigame1::OnFingerDown(Vec2 pos) {
    SwingHammer(pos);
    int hits = 0;
    for (const Ref<Collider>& collider : Physics::CollidersAt(pos)) {
        if (const Ref<FoxController> predator = collider->Get<FoxController>()) {
            // Asked before OnTap, which moves a hunting predator on to Hit, after which it would
            // no longer count.
            hits += predator->IsHunting() ? 1 : 0;
            predator->OnTap();
        }
    }
    if (hits > 0) {
        RewardHits(pos, hits);
    }
}

void Minigame1::SwingHammer(Vec2 pos) {
    timeHit = 0;
    // A hammer still up from the last tap is hidden first, so that each tap shows it anew.
    hammerEffect->SetActive(false);
    hammerEffect->SetActive(true);
    hammerEffect->SetPosition(Vec3(pos, kHammerDepth));
    const Ref<Animator> animator = hammerEffect->GetInChildren<Animator>();
    animator->Replay("Raised");
    animator->SetBool("tap", true);
}

void Minigame1::RewardHits(Vec2 pos, int hits) {
    // Comes on top of what each predator paid in OnTap: two hunting foxes bring 1 + 1 there and 3
    // here, five in all.
    const int coins = ForCombo(kHitCoins, hits);
    ForCombo(bonuses, hits)
        .InstantiateAt({pos + kRewardOffset, kPopUpDepth})
        ->SetLocalScale(kPopUpScale);
    SpawnCoin({pos + kRewardOffset, kCoinDepth}, coins);
    Earn(coins);
}

}  // namespace snug
