#pragma once

#include <filesystem>

namespace snug {

struct GameConfigurationHolder;

// The copy of the holder that the admin tool publishes, below a content folder.
constexpr const char* kPublishedConfigurationFile =
    "/Game/AssetDatabase/Data/GameConfig_GameConfigurationHolder.txt";

// Where the build puts what it makes of the content.
std::filesystem::path BuiltContentFolder();

// Writes both copies of the holder: the one that the game loads, and the one that is published.
void WriteConfigurationFiles(const GameConfigurationHolder& holder,
                             const std::filesystem::path& contentFolder);

}  // namespace snug
