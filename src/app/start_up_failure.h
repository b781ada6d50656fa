#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace snug {

// What the window says when the game cannot start. A cause that the player can act on is put in
// the player's language from the shipped tables, since no run has read them; the cause's own line
// follows, for support. The language is the one chosen in the game on `dataFolder`, or the
// system's.
std::string StartUpFailureText(const std::exception& error,
                               const std::filesystem::path& dataFolder);

}  // namespace snug
