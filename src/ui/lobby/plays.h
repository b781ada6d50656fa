#pragma once

#include <functional>
#include <string>

#include "platform/core/object.h"

// What the lobby and the result popups share about starting a minigame.
namespace snug {

// The name of a game's leaderboard.
std::string BoardOfGame(int gameId);
// Calls `start` at once if the play is free, or else once it is paid for, unless `asker` is gone.
void RequestPlay(int gameId, Component& asker, std::function<void()> start);
// Adds a play to the total and to today's.
void CountPlay(int gameId);
// Starts the present game afresh, behind a fade.
void ReloadGameScene();

}  // namespace snug
