#pragma once

#include <filesystem>

#include "game/tables/game_configuration_holder.h"

// The tables as their authors write them: a folder of files with one row to a line
// (docs/tables.md). Both operations throw a ContentError that names the file and line at fault.
namespace snug {

// The holder of those tables.
GameConfigurationHolder PackTables(const std::filesystem::path& folder);

// Brings the languages, the texts and the publication stamp in the files in line with the holder's,
// and leaves all else in them as it is.
void WriteTextsToTables(const GameConfigurationHolder& holder, const std::filesystem::path& folder);

}  // namespace snug
