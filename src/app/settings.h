#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/math.h"
#include "platform/io/settings_file.h"

namespace snug {

// A screen size written "1280x720". Throws, with one clear line, for anything else.
Vec2 ParseScreenSize(std::string_view text);

// $XDG_DATA_HOME/snuggery, or the same under ~/.local/share.
std::filesystem::path DefaultDataFolder();

}  // namespace snug
