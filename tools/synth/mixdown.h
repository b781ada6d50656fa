#pragma once

#include <array>
#include <vector>

#include "recipe.h"

namespace snug {

// Left and right samples, from -1 to 1.
using Stereo = std::vector<std::array<float, 2>>;

// Renders a recipe at the common loudness. A loop's tail rings on into its beginning, so it has no
// seam; any other sound fades to silence. A recipe that makes no sound throws std::runtime_error.
Stereo MixDown(const Recipe& recipe);

}  // namespace snug
