#pragma once

#include <filesystem>

#include "mixdown.h"

namespace snug {

// Writes a 16-bit stereo WAV file, making its folder. A failure throws std::runtime_error.
void WriteWav(const std::filesystem::path& file, const Stereo& frames);

}  // namespace snug
