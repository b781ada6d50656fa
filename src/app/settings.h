#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/json.h"
#include "platform/core/math.h"

namespace snug {

// content/settings.json, with the members of `overrides` laid over it if that names a file. Throws,
// with one clear line, for a file that is not a JSON object.
Json ReadSettings(const std::filesystem::path& overrides = {});

// A screen size written "1280x720". Throws, with one clear line, for anything else.
Vec2 ParseScreenSize(std::string_view text);

// $XDG_DATA_HOME/snuggery, or the same under ~/.local/share.
std::filesystem::path DefaultDataFolder();

}  // namespace snug
