#pragma once

#include <vector>

#include "game/links/live_pet.h"
#include "platform/core/template.h"

namespace snug {

// Below a pet: the flies that gather round it, one at a time, the more it needs a bath.
class FlySpawner final : public Component {
public:
    std::vector<Template> flyPrefabs;
    std::vector<Ref<Object>> spawnPoints;
    // How many there should be.
    int maxCount = 0;
    // Oldest first.
    std::vector<Ref<Object>> flies;

    void OnStarted() override;
    void OnFrame() override;

    void SpawnFly();
    // Removes the oldest fly, or all.
    void CleanLast();
    void Clean();

private:
    Ref<LivePet> _character;
    float _time = 0;
    float _maxTimeSpawn = 1;
};

}  // namespace snug
