#pragma once

#include <filesystem>

#include "platform/core/json.h"

namespace snug {

// The answer to the driver's `state`: the scene, the login, the player and the pets.
Json DescribeGame();

// Replaces the player by the JSON in a file, and reloads the house. Throws if it is no player.
void ReplacePlayer(const std::filesystem::path& file);

}  // namespace snug
