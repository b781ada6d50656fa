#pragma once

#include <filesystem>

#include "platform/core/json.h"

namespace snug {

// content/settings.json, with the members of `overrides` laid over it if that names a file. Throws,
// with one clear line, for a file that is not a JSON object.
Json ReadSettings(const std::filesystem::path& overrides = {});

}  // namespace snug
