/*
 * Keeps the number of flies near the wanted one, changing it by at most one fly per interval. With
 * a pet above it the wanted number follows the pet's Bath at every check; otherwise the random
 * number drawn at the start stays.
 */
#include "house/dirt/fly_spawner.h"

#include "house/interval.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace snug {
namespace {

// One fly comes for every so many points of Bath below the clean mark.
constexpr float kCleanBath = 50;
constexpr float kBathPerFly = 6;
constexpr Range kSwarmSize{0, 5};
constexpr Range kSecondsBetweenFlies{0.1f, 1};

}  // namespace

SNUG_COMPONENT(FlySpawner, Component, SNUG_FIELDS(flyPrefabs, spawnPoints, maxCount),
               SNUG_MESSAGES(Clean));

void FlySpawner::OnStarted() {
    maxCount = Random::Int(1, maxCount);
    _character = Owner().GetInParents<LivePet>();
}

void FlySpawner::OnFrame() {
    if (!HasElapsed(_time, _maxTimeSpawn)) {
        return;
    }
    if (_character) {
        const float bath = _character->stats.GetValue(StatValueType::Bath);
        // A Bath of 32 gives (50 - 32) / 6 = 3 flies; 50 or more gives none, and 20 or less gives
        // five.
        maxCount = static_cast<int>(kSwarmSize.Clamp((kCleanBath - bath) / kBathPerFly));
    }
    if (std::ssize(flies) > maxCount) {
        CleanLast();
    } else if (std::ssize(flies) < maxCount) {
        SpawnFly();
        // A new interval is drawn only when a fly comes; removals keep to the last one.
        _maxTimeSpawn = Random::Real(kSecondsBetweenFlies);
    }
}

void FlySpawner::SpawnFly() {
    const Vec3 place = Random::Pick(spawnPoints)->Position();
    flies.push_back(Random::Pick(flyPrefabs).InstantiateAt(place, &Owner()));
}

void FlySpawner::CleanLast() {
    if (!flies.empty()) {
        flies.front()->Remove();
        flies.erase(flies.begin());
    }
}

void FlySpawner::Clean() {
    while (!flies.empty()) {
        CleanLast();
    }
}

}  // namespace snug
