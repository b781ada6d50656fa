#pragma once

#include <vector>

#include "platform/core/template.h"

namespace snug {

class GizmoPoint;

// Makes actors at the markers below it, of which it needs at least one.
class MarkerSpawner : public Component {
public:
    // One by one, with pauses, and perhaps one fewer than `maxNumber`; otherwise all at once.
    bool isCouroutine = true;
    // The markers that have not been used in this round.
    std::vector<Ref<GizmoPoint>> spawnPoints;
    int maxNumber = 0;
    std::vector<Template> prefabs;

    void OnHidden() override { StopAllRoutines(); }

    void LoadSpawns();
    void Spawn();
    void SpawnAnimal();

protected:
    // Makes one actor, as a child of the spawner.
    virtual void Place(const Template& prefab, Vec3 point) = 0;

private:
    Routine SpawnOneByOne();
};

}  // namespace snug
