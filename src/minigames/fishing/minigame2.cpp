/*
 * Sets up a fishing level from its number and tracks how many of the paying fish are landed.
 * `StartGame` spawns the shoals, collects the fish and fixes the total. `UpdateLive`, which the
 * hook calls after a haul, compares the landed fish with that total and finishes the level when
 * they match.
 */
#include "minigames/fishing/minigame2.h"

#include <fmt/format.h>

#include "game/shell/tarn_manager.h"
#include "minigames/fishing/fish_controller.h"
#include "minigames/fishing/fish_spawner.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

// The level table.

int SecondsAt(int level) {
    // Whole-number division makes steps of five levels: level 7 gives 65 seconds, and level 30
    // reaches the limit of 90.
    return std::clamp(level / 5 * 5 + 60, 60, 90);
}

int PlainFishAt(int level) {
    // Level 10 has 10 fish and level 11 has 12; from there one is added every five levels.
    return level > 10 ? level / 5 + 10 : level / 2 + 5;
}

int SquidsAt(int level) {
    return std::min(level / 5 + 1, 7);
}

// One more every ten levels; beyond three, from `fewest` to three.
int NuisancesAt(int level, int fewest) {
    const int count = level / 10 + 1;
    return count > 3 ? Random::Int(fewest, 4) : count;
}

// They only come on the levels that are multiples of `period`.
int PrizeFishAt(int level, int period) {
    if (level % period != 0) {
        return 0;
    }
    // With a period of 5, level 20 has 4 of them, while level 25 has 1 or 2.
    return level > 20 ? Random::Int(1, 3) : level / period;
}

}  // namespace

SNUG_COMPONENT(Minigame2, LevelGame,
               SNUG_FIELDS(fishNumber, fishSpawner, squirtSpawner, jellyFishSpawner,
                           yellowFishSpawner, specialFishSpawner, rusbishFishSpawner));

void Minigame2::OnStarted() {
    LevelGame::OnStarted();
    fishNumber->text.clear();
    TarnManager::instance->PlayMusicName("Minigame2", true);
    StartOrGuide();
}

void Minigame2::StartGame() {
    if (!EnterRun()) {
        return;
    }
    Load();
    // Must follow `Load`. With no fish found the total would be 0, and `UpdateLive` would finish
    // the level at once.
    fishs = Scene::FindAll<FishController>();
    maxLive = GetLive();
    UpdateLive();
}

void Minigame2::Load() {
    maxTime = static_cast<float>(SecondsAt(gameLevel));
    const std::pair<Ref<FishSpawner>, int> shoals[] = {
        {fishSpawner, PlainFishAt(gameLevel)},
        {squirtSpawner, SquidsAt(gameLevel)},
        {jellyFishSpawner, NuisancesAt(gameLevel, 2)},
        {yellowFishSpawner, PrizeFishAt(gameLevel, 5)},
        {specialFishSpawner, PrizeFishAt(gameLevel, 10)},
        {rusbishFishSpawner, NuisancesAt(gameLevel, 1)},
    };
    for (const auto& [spawner, count] : shoals) {
        spawner->maxNumber = count;
        spawner->Spawn();
    }
}

int Minigame2::GetLive() const {
    return static_cast<int>(std::ranges::count_if(fishs, [](const Ref<FishController>& fish) {
        return fish->IsTarget() && fish->state != FishState::DeActive;
    }));
}

void Minigame2::UpdateLive() {
    // `GetLive` counts what is still to be landed, so `live` is the number landed: 7 left of 10
    // shows "3/10".
    live = maxLive - GetLive();
    fishNumber->text = fmt::format("{}/{}", live, maxLive);
    if (live == maxLive) {
        Finish();
    }
}

std::string Minigame2::TimeLeftText(float seconds) const {
    // Rounds to the nearest second, so 59.5 shows 60 and 0.4 already shows 0.
    return std::to_string(std::lround(seconds));
}

}  // namespace snug
