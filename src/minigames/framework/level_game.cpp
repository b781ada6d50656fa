/*
 * Runs the clock of a level game and settles its result. Each frame of play adds to `time`, and at
 * `maxTime` `Finish` ends play and then compares `live` with `maxLive`, so both counts must be up
 * to date by then.
 */
#include "minigames/framework/level_game.h"

#include <fmt/format.h>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "minigames/framework/marker_spawner.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

constexpr int kStageText = 29;

}  // namespace

SNUG_COMPONENT(LevelGame, Minigame, SNUG_FIELDS(timeText, levelText));

void LevelGame::OnStarted() {
    Minigame::OnStarted();
    timeText->text.clear();
    // Levels won are counted from 0, but shown from 1.
    levelText->text = fmt::format("{} {}", LocalizedText(kStageText), gameLevel + 1);
}

void LevelGame::OnFrame() {
    Minigame::OnFrame();
    if (IsPlaying()) {
        time += Time::Delta();
        // The last frame can overshoot the limit, so the time left is held at 0.
        timeText->text = TimeLeftText(std::max(maxTime - time, 0.0f));
        if (time >= maxTime) {
            Finish();
        }
    }
}

void LevelGame::Finish() {
    // Without this check a second call would log the won level again, as only the result itself is
    // guarded in `OnEndGame`.
    if (state == GameState::End) {
        return;
    }
    EndGame();
    const bool isWin = live == maxLive;
    OnEndGame(isWin);
    if (isWin) {
        GameManager::instance->LogAchivement(AchivementType::Minigame_Level, ActionType::None,
                                             minigameId);
    }
}

void LevelGame::EndGame() {
    if (!EnterEnd()) {
        return;
    }
    // A hidden spawner also stops its routines, so none goes on making actors after the end.
    for (const Ref<MarkerSpawner>& spawner : Scene::FindAll<MarkerSpawner>()) {
        spawner->Owner().SetActive(false);
    }
    TarnManager::instance->StopMusic();
}

}  // namespace snug
