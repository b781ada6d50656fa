#pragma once

#include <optional>
#include <string>

#include "game/tables/catalogue_enums.h"
#include "minigames/framework/minigame.h"
#include "support/game_test.h"

namespace snug {

// A test that plays a minigame as a player does: from the lobby, through the pointer.
class MinigameTest : public GameTest {
protected:
    // The scene's controller.
    template <class T = Minigame>
    static T& Game() {
        return dynamic_cast<T&>(*Minigame::instance);
    }
    // The player's levels won, or best score.
    static int& Stored(int gameId);
    static int Coins();
    // The player's amount of the achievement that counts such events of the present game.
    static int Achieved(AchivementType type, AnimalType animal = AnimalType::Mouse);
    // Where a point of the world is on the screen, as the driver's "x,y".
    static std::string At(Vec2 worldPoint);

    // Starts the program if need be, and goes through the lobby into a game, guide and all.
    void OpenGame(int gameId);
    // The same for a player who has won that many levels, or has that best score.
    void OpenGame(int gameId, int stored);
    // Pages through the guide, or does nothing when there is none.
    void PassGuide();
    // Lets `bot` act before every frame until the result is shown; throws if that takes too long.
    void PlayToResult(const std::function<void()>& bot = {}, float seconds = 300);
    // From the result popup, expecting the coins of the game to have been paid: into a fresh
    // game, or to the house.
    void Replay();
    void GoHome();
    // The coins that reached the purse since the game began.
    static int Paid() { return Coins() - _coins; }
    // The player's entry on a game's leaderboard, fetched from the backend.
    std::optional<int> BoardScore(int gameId);
    // Waits for a game to begin, counting the coins from then on.
    void AwaitGame(const std::string& scene);

private:
    // Before the present game.
    static inline int _coins = 0;
};

}  // namespace snug
