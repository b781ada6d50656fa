#pragma once

#include "platform/core/json.h"

namespace snug {

// Times the real house at 1280 x 720 with no frame cap, filled past the player's limits.
struct HouseBench {
    int pets = 25;
    int frames = 600;
    // In a window, which needs a display.
    bool draw = true;
    // Of where the items stand and the pets walk.
    int seed = 1;

    Json Run() const;
};

}  // namespace snug
