/*
 * Runs a hopper game from its first column to the stored records. OnStarted lays the columns and
 * turns the power-ups into idle countdowns, then starts play or shows the start screen. Each frame
 * passes on the jump button, moves the camera, and adds and removes columns around it. Columns
 * report landings through ChangeScore, which feeds the streak, score, coins and level.
 * ActivatePowerup and GameOver are routines that spread over frames and share the power-ups'
 * `duration`.
 */
#include "minigames/hopper/skl_game_controller.h"

#include <fmt/format.h>

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gfx/world_text.h"
#include "platform/input/input.h"
#include "platform/io/preferences.h"
#include "platform/physics/body.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace snug::Skyleap {
namespace {

constexpr int kPointsPerCoin = 50;
// Columns reach this far ahead for each of `precreateColumns`, and are removed this far behind.
constexpr float kReachPerColumn = 5;
constexpr float kLeftBehind = 50;
constexpr float kSplashHeight = -7;
constexpr float kSecondsToResult = 1;

void Show(const Ref<Object>& object, bool isShown) {
    if (object) {
        object->SetActive(isShown);
    }
}

// Stores a value that beats the stored record, and gives the record.
int KeepRecord(const char* key, int value) {
    // A record of 12 and a value of 9 give 12 and write nothing; a value of 15 is stored and
    // returned.
    const int record = Preferences::Get().GetInt(key);
    if (value > record) {
        Preferences::Get().SetInt(key, value);
    }
    return std::max(value, record);
}

}  // namespace

SNUG_COMPONENT(SKLGameController, Component,
               SNUG_FIELDS(playerObjects, cameraObject, cameraSpeed, loopingBackground, columns,
                           movingColumns, movingColumnChance, columnGapRange, columnHeightRange,
                           precreateColumns, nextColumnPosition, items, itemRate, powerups,
                           jumpButton, playerAutoJump, landingBonuses, bonusText, scoreText,
                           levelUpEveryScore, columnHeightIncrease, columnHeightMax,
                           increaseMovingColumnChance, deathLineHeight, gameCanvas, pauseCanvas,
                           fallEffect, soundLevelUp, soundGameOver, music),
               SNUG_MESSAGES(StartGame, SetPlayer, StartJump, EndJump, ChangeScore, UpdateScore,
                             LevelUp, SetScoreMultiplier, RescalePlayer, ActivatePowerup,
                             GameOver));

void SKLGameController::OnStarted() {
    UpdateScore();
    TarnManager::instance->PlayMusic(music, 0, true);
    Show(gameCanvas, false);
    if (!cameraObject) {
        cameraObject = Scene::FindWithTag("MainCamera");
    }
    for (const Types::LoopingBackground& layer : loopingBackground) {
        layer.Begin();
    }
    // The first column stands at the preset `nextColumnPosition` and gives no bonus, as the
    // character has not leapt to it. With the default settings 20 more follow, so 21 stand at the
    // start.
    createColumn(1, false);
    createColumn(precreateColumns, true);
    for (Types::Powerup& powerup : powerups) {
        // The configured duration moves to `durationMax`, and `duration` becomes the time left,
        // where 0 means not running. ActivatePowerup depends on this to tell a first start from a
        // refill.
        powerup.durationMax = std::exchange(powerup.duration, 0);
        Show(powerup.icon, false);
    }
    for (const Ref<Object>& character : playerObjects) {
        // This must come before StartGame below, which activates the chosen character; afterwards
        // it would hide that one too.
        character->SetActive(false);
    }
    // A level other than 0 skips the start screen, and play begins at once.
    if (GameManager::instance->myPlayer.minigameLevels.at(Minigame::instance->minigameId) != 0) {
        StartGame();
    } else {
        Show(pauseCanvas, true);
    }
}

void SKLGameController::StartGame() {
    Show(pauseCanvas, false);
    Show(gameCanvas, true);
    SetPlayer(Random::Int(0, static_cast<int>(playerObjects.size())));
}

void SKLGameController::SetPlayer(int playerNumber) {
    // Looked up first, so an index out of range throws before the current character has changed.
    const Ref<Object> chosen = playerObjects.at(playerNumber);
    currentPlayer = playerNumber;
    for (const Ref<Object>& character : playerObjects) {
        character->SetActive(character == chosen);
    }
}

void SKLGameController::OnFrame() {
    if (Input::WasButtonPressed(jumpButton)) {
        StartJump();
    }
    if (Input::WasButtonReleased(jumpButton)) {
        EndJump();
    }
    if (Player().Position().y < deathLineHeight) {
        // Sent again in each frame that the character is below the line, so whatever handles it
        // has to put up with repeats.
        Player().Send("Die");
    }
    if (cameraObject) {
        FollowPlayer();
    }
}

void SKLGameController::FollowPlayer() {
    const float cameraX = cameraObject->Position().x;
    // The speed is proportional to the distance, so the camera slows as it catches up. At a
    // `cameraSpeed` of 10, a character 0.5 ahead gives a speed of 5. Only x is followed.
    const float speed = (Player().Position().x - cameraX) * cameraSpeed;
    cameraObject->Get<Body>()->velocity.x = speed;
    for (const Types::LoopingBackground& layer : loopingBackground) {
        layer.Scroll(speed);
    }
    // With 20 columns the reach is 100, so a column is added when the next place is less than 100
    // ahead of the camera. One a frame is enough while the camera passes fewer than one column in
    // that time.
    if (nextColumnPosition.x - cameraX < static_cast<float>(precreateColumns) * kReachPerColumn) {
        createColumn(1, true);
    }
    // The gaps are positive, so the front is the leftmost column and the only one to test. The
    // columns laid far ahead keep the deque from running empty.
    if (_standing.front()->Position().x < cameraX - kLeftBehind) {
        _standing.front()->Remove();
        _standing.pop_front();
    }
}

void SKLGameController::StartJump() {
    Player().Send("StartJump", playerAutoJump);
}

void SKLGameController::EndJump() {
    Player().Send("EndJump");
}

void SKLGameController::createColumn(int columnCount, bool giveBonus) {
    for (int i = 0; i < columnCount; ++i) {
        // A chance of 0 gives still columns only; at 0.25 about one in four moves.
        const bool moves = Random::Real(0, 1) < movingColumnChance;
        const Ref<Object> column =
            Random::Pick(moves ? movingColumns : columns).InstantiateAt({nextColumnPosition, 0});
        _standing.push_back(column);
        // The place is moved on after the column stands, so the gap and height drawn here belong
        // to the next column.
        nextColumnPosition.x += Random::Real(columnGapRange);
        nextColumnPosition.y = Random::Real(columnHeightRange);
        // The column gets the range as it is now; a later level changes only columns that are laid
        // after it. Still columns get it too, but use it only if `movingColumn` is set.
        column->Send("SetMoveRange", Vec2(columnHeightRange.min, columnHeightRange.max));
        if (!giveBonus) {
            // A column without a bonus counts as landed on already, and will not call ChangeScore.
            lastLandedObject = column;
            column->Send("NoBonus");
        }
        // At a rate of 8, the 8th, 16th and 24th columns carry a pickup, counting the first column
        // of the game.
        if (++itemRateCount >= itemRate && !items.empty()) {
            itemRateCount = 0;
            // As its child, the pickup is not swallowed by a column that rises.
            Random::Pick(items).InstantiateAt(column->Position(), column.Get());
        }
    }
}

// A column sends this on its first landing only, so hopping on the same one scores nothing more.
// The bonuses must be sorted by rising `landDistance`, as the first that reaches the miss is
// taken. With distances 0.2, 0.5 and 1, a miss of 0.4 takes the second.
void SKLGameController::ChangeScore(Ref<Object> landedObject) {
    lastLandedObject = landedObject;
    const float miss = std::abs(landedObject->Position().x - Player().Position().x);
    const auto landing = std::ranges::find_if(
        landingBonuses, [miss](const auto& entry) { return entry.landDistance >= miss; });
    // A landing outside the widest distance leaves score, streak and distance as they were.
    if (landing == landingBonuses.end()) {
        return;
    }
    int gain = landing->bonusValue * scoreMultiplier;
    if (landing == landingBonuses.begin()) {
        // The streak is raised before it multiplies. A bonus of 100 with a multiplier of 2 gives
        // 600 on the third perfect landing in a row.
        gain *= ++currentStreak;
        Player().Send("PerfectLanding", currentStreak);
    } else {
        // Any other scoring landing ends the streak, which is checked against the record before it
        // is lost.
        longestStreak = KeepRecord(kLongestStreakKey, std::exchange(currentStreak, 0));
    }
    score += gain;
    levelProgress += gain;
    // Whole coins for each landing: 600 points earn 12, while 40 earn none, and the remainder is
    // not carried over.
    Minigame::instance->Earn(gain / kPointsPerCoin);
    ShowGain(gain);
    UpdateScore();
    ++currentDistance;
}

void SKLGameController::ShowGain(int gain) {
    if (!bonusText) {
        return;
    }
    bonusText->SetPosition(Vec2(Player().Position()));
    if (const Ref<Animator> animator = bonusText->Get<Animator>()) {
        animator->Replay(animator->State());
    }
    // Uses the streak as ChangeScore has just updated it. A third perfect landing worth 600 reads
    // "+600 3X"; a streak of 0 or 1 shows the gain alone.
    bonusText->Find("Text")->Get<WorldText>()->text =
        currentStreak > 1 ? fmt::format("+{} {}X", gain, currentStreak) : fmt::format("+{}", gain);
}

void SKLGameController::UpdateScore() {
    if (scoreText) {
        scoreText->Get<Text>()->text = std::to_string(score);
    }
    if (levelProgress >= levelUpEveryScore) {
        // Points above the threshold count towards the next level: 1040 leaves 40. One call raises
        // one level at most, so a larger surplus waits for the next call.
        levelProgress -= levelUpEveryScore;
        LevelUp();
    }
}

void SKLGameController::LevelUp() {
    // The range widens until it meets the limits. From -4 to 0 with the default steps, the lower
    // end stays at -4 and the upper goes to 0.2, then on to 1 after about five levels.
    columnHeightRange = {
        std::max(columnHeightRange.min + columnHeightIncrease.min, columnHeightMax.min),
        std::min(columnHeightRange.max + columnHeightIncrease.max, columnHeightMax.max)};
    // Nothing caps the chance. From 0 in steps of 0.05 it nears 1 after twenty levels, when
    // practically every new column moves.
    movingColumnChance += increaseMovingColumnChance;
    TarnManager::instance->PlaySoundClip(soundLevelUp);
}

void SKLGameController::RescalePlayer(float targetScale) {
    Player().Send("Rescale", targetScale);
}

Routine SKLGameController::ActivatePowerup(int powerupIndex) {
    // The reference is held across the waits below, so `powerups` must not grow or shrink while
    // one is running.
    Types::Powerup& powerup = powerups.at(powerupIndex);
    // This fills up the time and tells from the old value whether a routine is already counting it
    // down. With 3 of 10 seconds left, the time goes back to 10 and this second call ends, so the
    // start message is not sent twice.
    if (std::exchange(powerup.duration, powerup.durationMax) > 0) {
        ++totalPowerups;
        ++currentPowerUpStreak;
        co_return;
    }
    Show(powerup.icon, true);
    Owner().Send(powerup.startFunction, powerup.startParamater);
    while (powerup.duration > 0) {
        co_await NextFrame{};
        powerup.duration -= Time::Delta();
        if (powerup.icon) {
            powerup.icon->Find("FillAmount")->Get<Image>()->fillAmount =
                Clamp01(powerup.duration / powerup.durationMax);
        }
    }
    // Reached when the time runs out and also when GameOver sets it to 0, so the effect is ended
    // either way.
    Owner().Send(powerup.endFunction, powerup.endParamater);
    Show(powerup.icon, false);
    ++totalPowerups;
    // The streak counts refills, not the first pickup: one power-up refilled twice gives 2.
    longestPowerUpStreak = KeepRecord(kLongestPowerupKey, std::exchange(currentPowerUpStreak, 0));
}

Routine SKLGameController::GameOver(float delay) {
    for (Types::Powerup& powerup : powerups) {
        // The running routines see this when they next wake, and then send their end messages and
        // hide their icons.
        powerup.duration = 0;
    }
    co_await Seconds{delay};
    // Read after the delay, so the effect appears under the place the character has reached by
    // then.
    const Vec3 fallen = Player().Position();
    if (fallEffect) {
        fallEffect.InstantiateAt({fallen.x, kSplashHeight, fallen.z});
    }
    TarnManager::instance->PlaySoundClip(soundGameOver);
    isGameOver = true;
    // Stored before the wait for the result, so the records do not depend on what happens during
    // it.
    StoreRecords();
    co_await Seconds{kSecondsToResult};
    Minigame::instance->OnEndGame(score);
}

void SKLGameController::StoreRecords() {
    longestDistance = KeepRecord(kLongestDistanceKey, currentDistance);
    // A streak that lasted to the end has met no other landing that would have stored it.
    longestStreak = KeepRecord(kLongestStreakKey, currentStreak);
    Preferences& store = Preferences::Get();
    // The stored total grows by this game's number, so this must run once a game; a second call
    // would add it again.
    store.SetInt(kTotalPowerupsKey, store.GetInt(kTotalPowerupsKey) + totalPowerups);
}

}  // namespace snug::Skyleap
