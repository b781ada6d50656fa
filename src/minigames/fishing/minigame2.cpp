#include "minigames/fishing/minigame2.h"

#include <fmt/format.h>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "minigames/fishing/fish_controller.h"
#include "minigames/fishing/fish_spawner.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

constexpr int kStageDialog = 29;

// One more every ten levels; beyond three, from `fewest` to three.
int Nuisances(int level, int fewest) {
    const int count = level / 10 + 1;
    return count > 3 ? Random::Int(fewest, 4) : count;
}

// They only come on the levels that are multiples of `period`.
int PrizeFish(int level, int period) {
    if (level % period != 0) {
        return 0;
    }
    return level > 20 ? Random::Int(1, 3) : level / period;
}

}  // namespace

SNUG_COMPONENT(Minigame2, Minigame,
               SNUG_FIELDS(fishNumber, timeText, levelText, fishSpawner, squirtSpawner,
                           jellyFishSpawner, yellowFishSpawner, specialFishSpawner,
                           rusbishFishSpawner));

void Minigame2::OnStarted() {
    Minigame::OnStarted();
    timeText->text.clear();
    fishNumber->text.clear();
    levelText->text = fmt::format("{} {}", LocalizedText(kStageDialog), gameLevel + 1);
    TarnManager::instance->PlayMusicName("Minigame2", true);
    StartOrGuide();
}

void Minigame2::StartGame() {
    if (state == GameState::Ready) {
        state = GameState::Run;
        Load();
        fishs = Scene::FindAll<FishController>();
        maxLive = GetLive();
        UpdateLive();
    }
}

void Minigame2::Load() {
    const int level = gameLevel;
    maxTime = static_cast<float>(std::clamp(level / 5 * 5 + 60, 60, 90));
    const std::pair<Ref<FishSpawner>, int> shoals[] = {
        {fishSpawner, level > 10 ? level / 5 + 10 : level / 2 + 5},
        {squirtSpawner, std::min(level / 5 + 1, 7)},
        {jellyFishSpawner, Nuisances(level, 2)},
        {yellowFishSpawner, PrizeFish(level, 5)},
        {specialFishSpawner, PrizeFish(level, 10)},
        {rusbishFishSpawner, Nuisances(level, 1)},
    };
    for (const auto& [spawner, count] : shoals) {
        spawner->maxNumber = count;
        spawner->Spawn();
    }
}

int Minigame2::GetLive() const {
    return static_cast<int>(std::ranges::count_if(fishs, [](const Ref<FishController>& fish) {
        return fish->IsTarget() && fish->state != FishState::DeActive;
    }));
}

void Minigame2::UpdateLive() {
    live = maxLive - GetLive();
    fishNumber->text = fmt::format("{}/{}", live, maxLive);
    if (live == maxLive && state != GameState::End) {
        Finish();
    }
}

void Minigame2::OnFrame() {
    Minigame::OnFrame();
    if (IsPlaying()) {
        time += Time::Delta();
        timeText->text = std::to_string(std::lround(maxTime - time));
        if (time >= maxTime) {
            Finish();
        }
    }
}

void Minigame2::Finish() {
    const bool isWin = live == maxLive;
    EndGame();
    OnEndGame(isWin);
    if (isWin) {
        GameManager::instance->LogAchivement(AchivementType::Minigame_Level, ActionType::None,
                                             minigameId);
    }
}

void Minigame2::EndGame() {
    if (state != GameState::End) {
        state = GameState::End;
        for (const Ref<FishSpawner>& spawner : Scene::FindAll<FishSpawner>()) {
            spawner->Owner().SetActive(false);
        }
        TarnManager::instance->StopMusic();
    }
}

}  // namespace snug
