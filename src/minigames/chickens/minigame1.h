#pragma once

#include <vector>

#include "minigames/framework/level_game.h"

namespace snug {

class AnimalSpawner;
class ChickenController;

// The chicken defence, a level game: the player taps the predators away, and wins by still having
// every chicken when the time is up.
class Minigame1 final : public LevelGame {
public:
    // Those that were there when play started, caught or not.
    std::vector<Ref<ChickenController>> chickens;
    Ref<Text> chickenNumber;
    Ref<AnimalSpawner> chickenSpawner;
    Ref<AnimalSpawner> foxSpawner;
    Ref<AnimalSpawner> snakeSpawner;
    Ref<AnimalSpawner> eagleSpawner;
    // Shown at each tap. The animator at or below it has the parameter "tap".
    Ref<Object> hammerEffect;
    // The pop-ups for one, two, three, and four or more predators at one tap.
    std::vector<Template> bonuses;
    // Seconds since the last tap.
    float timeHit = 0;

    void OnStarted() override;
    void OnFrame() override;
    void StartGame() override;
    void UpdateLive() override;

    // Sets the time and the spawners for the level, and starts them.
    void Load();
    void OnFingerDown(Vec2 pos);

private:
    std::string TimeLeftText(float seconds) const override;
    void SwingHammer(Vec2 pos);
    void RewardHits(Vec2 pos, int hits);
};

}  // namespace snug
