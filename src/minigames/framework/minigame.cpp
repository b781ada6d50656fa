/*
 * Carries a minigame from its first frame to its paid result. `OnStarted` reads the stored
 * progress, `StartOrGuide` opens the guide or waits for the scene, and the derived `StartGame`
 * begins play. At the end one of the two `OnEndGame` overloads settles `bonus`, opens the win
 * panel, which pays it, and stores any progress. `state` guards the moves into play and out of it,
 * and `_hasResult` lets a single result through.
 */
#include "minigames/framework/minigame.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/pickups/coin_item.h"
#include "minigames/framework/guide_ui.h"
#include "minigames/framework/win_panel.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/widgets/text.h"
#include "ui/lobby/plays.h"
#include "ui/settings/setting_pop_up.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// A win pays this much, and as much again for every ten levels won before it.
constexpr int kWinCoins = 5;
constexpr int kLevelsPerRaise = 10;
// Caps the whole payment of a level game, coins earned in play included. Score games are not
// capped by it.
constexpr int kMostLevelCoins = 100;

template <class Panel>
Ref<Panel> OpenOnCanvas(const Template& panel) {
    return panel.Instantiate<Panel>(&*Scene::Find("Canvas"));
}

}  // namespace

SNUG_COMPONENT(Minigame, Component,
               SNUG_FIELDS(maxLive, live, maxTime, endGamePrefab, boundY, minigameId, coinPrefab,
                           coinText, guideUIPrefab),
               SNUG_MESSAGES(StartGame, EndGame, OnHome, OnSetting));

void Minigame::OnCreated() {
    // A controller that is already registered keeps its place.
    if (!instance) {
        instance = this;
    }
    const float halfWidth = Camera::Main()->HalfSize().x;
    boundX = {-halfWidth, halfWidth};
}

void Minigame::OnStarted() {
    // Without a loaded player `gameLevel` keeps its default of 1, so `StartOrGuide` skips the
    // guide.
    if (GameManager::instance->isLoad) {
        gameLevel = GameManager::instance->myPlayer.minigameLevels.at(minigameId);
    }
}

void Minigame::OnFrame() {
    coinText->text = std::to_string(bonus);
}

void Minigame::StartOrGuide() {
    if (gameLevel == 0) {
        OnGuildPanel();
    } else {
        Start(StartOnceSeen());
    }
}

Routine Minigame::StartOnceSeen() {
    // Play must not begin behind the loading screen, where the clock and the spawners would run
    // unseen.
    while (TarnManager::instance->IsLoadingScene()) {
        co_await NextFrame{};
    }
    StartGame();
}

bool Minigame::EnterRun() {
    // Accepts Ready alone, so a late or repeated call can neither restart a game in play nor
    // revive one that has ended.
    if (state != GameState::Ready) {
        return false;
    }
    state = GameState::Run;
    return true;
}

void Minigame::Earn(int coins) {
    if (!_hasResult) {
        bonus += coins;
    }
}

void Minigame::OnGuildPanel() {
    if (!guildUI) {
        guildUI = OpenOnCanvas<GuideUI>(guideUIPrefab);
    }
}

void Minigame::EndGame() {
    if (EnterEnd()) {
        TarnManager::instance->StopMusic();
        // `bonus` is an int, so this picks the score overload, not the one for a win or a loss.
        OnEndGame(bonus);
    }
}

void Minigame::OnEndGame(bool isWin) {
    // Set before anything is paid, the flag also closes `Earn`, so `bonus` cannot grow while the
    // result is shown.
    if (std::exchange(_hasResult, true)) {
        return;
    }
    if (isWin) {
        // With 23 levels won, 23 / 10 + 1 is 3, and the win adds 15 coins.
        bonus += (gameLevel / kLevelsPerRaise + 1) * kWinCoins;
    }
    bonus = std::min(bonus, kMostLevelCoins);
    ShowResult(isWin);
    if (isWin) {
        // Counts on from the stored number instead of `gameLevel`, which is a copy taken at the
        // start.
        StoreProgress(GameManager::instance->myPlayer.minigameLevels.at(minigameId) + 1);
    }
}

void Minigame::OnEndGame(int score) {
    if (std::exchange(_hasResult, true)) {
        return;
    }
    // Only a better score is stored and posted; an equal one changes nothing.
    if (score > GameManager::instance->myPlayer.minigameLevels.at(minigameId)) {
        StoreProgress(score);
    }
    // A score game has no losing result: it shows a win even when the best score stands.
    ShowResult(true);
}

void Minigame::StoreProgress(int value) {
    GameManager& game = *GameManager::instance;
    game.myPlayer.minigameLevels.at(minigameId) = value;
    TarnEngine::instance->SetLeaderBoardScore(game.myPlayer.userId, BoardOfGame(minigameId), value);
    game.SavePlayer();
}

void Minigame::ShowResult(bool isWin) {
    // Settings opened in the very frame in which the result falls due would stop the game with the
    // result on top of them, out of their reach; they make way for it.
    if (const Ref<SettingPopUp> settings = Scene::Find<SettingPopUp>()) {
        settings->Close();
    }
    // Even a game that earned nothing pays one coin.
    bonus = std::max(bonus, 1);
    winPanel = OpenOnCanvas<WinPanel>(endGamePrefab);
    winPanel->Load(bonus, minigameId, isWin);
    GameManager::instance->LogAchivement(AchivementType::Play_MiniGame, ActionType::None,
                                         minigameId);
}

void Minigame::OnHome() {
    UIManager::instance->OnHome();
}

void Minigame::OnSetting() {
    UIManager::instance->OnMinigameSettingPanel();
}

bool Minigame::IsInBound(Vec2 pos) const {
    // The comparisons are strict, so a point exactly on an edge is out.
    return pos.x > boundX.min && pos.x < boundX.max && pos.y > boundY.min && pos.y < boundY.max;
}

Vec3 Minigame::GetPointInBound() {
    // Being static, this reads the bounds through `instance`, so a controller must exist first.
    const float x = Random::Real(instance->boundX);
    return {x, Random::Real(instance->boundY), 0};
}

void Minigame::SpawnCoin(Vec3 pos, int value, Object* item) {
    const Ref<Object> coin = coinPrefab.InstantiateAt(pos);
    coin->Get<CoinItem>()->Load(value);
    if (item) {
        coin->SetParent(item);
    }
}

}  // namespace snug
