#pragma once

#include <exception>
#include <string>

namespace snug {

// What the window says when the game cannot start. A cause that the player can act on is put in
// the player's language from the shipped tables, since no run has read them; the cause's own line
// follows, for whoever helps.
std::string StartUpFailureText(const std::exception& error);

}  // namespace snug
