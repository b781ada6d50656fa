#pragma once

#include <vector>

#include "minigames/framework/minigame.h"

namespace snug {

class FishController;
class FishSpawner;

// Fishing: a level is won by landing every plain, yellow and special fish in time. `maxLive` counts
// those targets, and `live` the ones that have been landed.
class Minigame2 final : public Minigame {
public:
    // All that was in the water when play began.
    std::vector<Ref<FishController>> fishs;
    Ref<Text> fishNumber;
    Ref<Text> timeText;
    Ref<Text> levelText;
    // Those of the targets must spawn all at once.
    Ref<FishSpawner> fishSpawner;
    Ref<FishSpawner> squirtSpawner;
    Ref<FishSpawner> jellyFishSpawner;
    Ref<FishSpawner> yellowFishSpawner;
    Ref<FishSpawner> specialFishSpawner;
    Ref<FishSpawner> rusbishFishSpawner;

    void OnStarted() override;
    void OnFrame() override;

    void StartGame() override;
    void UpdateLive() override;
    void EndGame() override;
    // The targets that have not been landed.
    int GetLive() const;

private:
    // Sets the time limit for the level, and fills the water.
    void Load();
    void Finish();
};

}  // namespace snug
