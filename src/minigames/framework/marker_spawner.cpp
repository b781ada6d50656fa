/*
 * Puts random actors at random markers. `Spawn` gathers the markers, then makes the actors at once
 * or through a routine; `SpawnAnimal` draws a template and a marker for each, and leaves the
 * making to the derived `Place`.
 */
#include "minigames/framework/marker_spawner.h"

#include "minigames/framework/gizmo_point.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace snug {
namespace {

constexpr Range kPause{0, 2};

}  // namespace

SNUG_COMPONENT(MarkerSpawner, Component, SNUG_FIELDS(isCouroutine, maxNumber, prefabs));

void MarkerSpawner::LoadSpawns() {
    std::ranges::copy(Owner().GetAllInChildren<GizmoPoint>(), std::back_inserter(spawnPoints));
}

void MarkerSpawner::Spawn() {
    LoadSpawns();
    if (isCouroutine) {
        Start(SpawnOneByOne());
        return;
    }
    for (int i = 0; i < maxNumber; ++i) {
        SpawnAnimal();
    }
}

Routine MarkerSpawner::SpawnOneByOne() {
    // The upper bound is left out: a `maxNumber` of 5 gives 4 or 5.
    const int count = Random::Int(maxNumber - 1, maxNumber + 1);
    for (int i = 0; i < count; ++i) {
        SpawnAnimal();
        co_await Seconds{Random::Real(kPause)};
    }
}

void MarkerSpawner::SpawnAnimal() {
    // Used markers are taken off the list, so an empty one starts a new round: with three markers,
    // the fourth actor reuses a place.
    if (spawnPoints.empty()) {
        LoadSpawns();
    }
    if (spawnPoints.empty() || prefabs.empty()) {
        Log::Error("The spawner {} needs a marker and a template", Owner().name);
        return;
    }
    const Template& prefab = Random::Pick(prefabs);
    // A copy, not a reference, since the erase below shifts the entries of the list.
    const Ref<GizmoPoint> point = Random::Pick(spawnPoints);
    std::erase(spawnPoints, point);
    Place(prefab, point->Position());
}

}  // namespace snug
