/*
 * Decides whether a play is free, has it paid for if not, and keeps the counts that this depends
 * on. RequestPlay does not count anything itself: the start callback must call CountPlay.
 */
#include "ui/lobby/plays.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/scene.h"
#include "ui/lobby/battle_confirm_popup.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr float kFadeSeconds = 0.5f;

// The play that finds the count at the limit is still free.
bool IsFree(int gameId) {
    GameManager& game = *GameManager::instance;
    return game.myPlayer.isVip || game.myPlayer.minigamePlayNumber.at(gameId) <=
                                      game.GetDataConfiguration().maxPlayGameNumber;
}

}  // namespace

std::string BoardOfGame(int gameId) {
    return "Game" + std::to_string(gameId);
}

void RequestPlay(int gameId, Component& asker, std::function<void()> start) {
    PlayTapSound();
    if (IsFree(gameId)) {
        start();
        return;
    }
    UIManager::instance->OnBattleConfirmPopup();
    // The callback is copied into the listener because it runs after this call has returned. The
    // reference to the asker is tested then, since it may have been removed while the popup was
    // open.
    UIManager::instance->battleConfirmPopup->payed.Add([alive = Ref(&asker), start] {
        if (alive) {
            start();
        }
    });
}

void CountPlay(int gameId) {
    PlayerData& player = GameManager::instance->myPlayer;
    ++player.play;
    ++player.minigamePlayNumber.at(gameId);
    GameManager::instance->SavePlayer();
}

void ReloadGameScene() {
    TarnManager::instance->LoadScene(Scene::Name(), kFadeSeconds);
}

}  // namespace snug
