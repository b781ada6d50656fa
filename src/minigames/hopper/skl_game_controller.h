#pragma once

#include <deque>
#include <string>
#include <vector>

#include "minigames/framework/looping_background.h"
#include "minigames/hopper/types.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/template.h"

namespace snug::Skyleap {

// The endless hopper: hold to charge, let go to leap, and land near the middle of the next column.
// It lays out the columns, keeps the score and runs the power-ups.
class SKLGameController final : public Component {
public:
    // The characters, of which one is active.
    std::vector<Ref<Object>> playerObjects;
    int currentPlayer = 0;
    // It has a Body. If not set, the object tagged "MainCamera".
    Ref<Object> cameraObject;
    // How hard the camera is pulled after the character.
    float cameraSpeed = 10;
    std::vector<Types::LoopingBackground> loopingBackground;

    std::vector<Template> columns;
    std::vector<Template> movingColumns;
    float movingColumnChance = 0;
    Range columnGapRange{3, 7};
    Range columnHeightRange{-4, 0};
    int precreateColumns = 20;
    Vec2 nextColumnPosition{0, -2};
    // Pickups: one comes with every `itemRate`-th column.
    std::vector<Template> items;
    int itemRate = 8;
    int itemRateCount = 0;
    std::vector<Types::Powerup> powerups;

    std::string jumpButton = "Jump";
    // A full charge jumps by itself.
    bool playerAutoJump = true;
    // From the middle outwards; the first is the perfect landing.
    std::vector<Types::LandingBonus> landingBonuses;
    // Perfect landings in a row.
    int currentStreak = 0;
    // Floats up from a landing; its child "Text" is a WorldText.
    Ref<Object> bonusText;
    int score = 0;
    Ref<Object> scoreText;
    int scoreMultiplier = 1;

    // The difficulty rises by a step for each so many points.
    int levelUpEveryScore = 1000;
    int levelProgress = 0;
    Range columnHeightIncrease{-0.2f, 0.2f};
    Range columnHeightMax{-4, 1};
    float increaseMovingColumnChance = 0.05f;

    float deathLineHeight = -2;
    Ref<Object> lastLandedObject;
    // What is shown in play, and the start screen of a first play.
    Ref<Object> gameCanvas;
    Ref<Object> pauseCanvas;
    bool isGameOver = false;
    Template fallEffect;
    AudioClip soundLevelUp;
    AudioClip soundGameOver;
    AudioClip music;

    // Of this game: landings, power-ups, and refreshes since a power-up last ended.
    int currentDistance = 0;
    int totalPowerups = 0;
    int currentPowerUpStreak = 0;
    // The player's records, as last read or beaten.
    int longestDistance = 0;
    int longestStreak = 0;
    int longestPowerUpStreak = 0;

    void OnStarted() override;
    void OnFrame() override;

    void StartGame();
    void SetPlayer(int playerNumber);
    void StartJump();
    void EndJump();
    void createColumn(int columnCount, bool giveBonus);
    // Scores a first landing on that column.
    void ChangeScore(Ref<Object> landedObject);
    void UpdateScore();
    void LevelUp();
    void SetScoreMultiplier(int setValue) { scoreMultiplier = setValue; }
    void RescalePlayer(float targetScale);
    // One that is running has its time filled up again.
    Routine ActivatePowerup(int powerupIndex);
    Routine GameOver(float delay);

    Object& Player() const { return *playerObjects.at(currentPlayer); }

private:
    void FollowPlayer();
    void ShowGain(int gain);
    void StoreRecords();

    // From left to right.
    std::deque<Ref<Object>> _standing;
};

}  // namespace snug::Skyleap
