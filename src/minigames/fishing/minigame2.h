#pragma once

#include <vector>

#include "minigames/framework/level_game.h"

namespace snug {

class FishController;
class FishSpawner;

// Fishing, a level game: the player wins by landing every plain, yellow and special fish in time.
// `maxLive` counts those targets, and `live` the ones that have been landed.
class Minigame2 final : public LevelGame {
public:
    // All that was in the water when play began.
    std::vector<Ref<FishController>> fishs;
    Ref<Text> fishNumber;
    // Those of the targets must spawn all at once.
    Ref<FishSpawner> fishSpawner;
    Ref<FishSpawner> squirtSpawner;
    Ref<FishSpawner> jellyFishSpawner;
    Ref<FishSpawner> yellowFishSpawner;
    Ref<FishSpawner> specialFishSpawner;
    Ref<FishSpawner> rusbishFishSpawner;

    void OnStarted() override;
    void StartGame() override;
    void UpdateLive() override;
    // The targets that have not been landed.
    int GetLive() const;

private:
    // Sets the time limit for the level, and fills the water.
    void Load();
    std::string TimeLeftText(float seconds) const override;
};

}  // namespace snug
