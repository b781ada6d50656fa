#pragma once

#include "platform/core/json.h"

namespace snug {

// Times the real house at 1280 x 720 with no frame cap, filled past the player's limits.
struct HouseBench {
    int pets = 25;
    int frames = 600;
    // In a window, which needs a display.
    bool draw = true;
    // Of where the items stand and the pets walk. Over the first eight seeds, 25 pets' houses
    // fill from 0.76 to 1.71 screens a frame; this one's 1.24 is about what most do.
    int seed = 2;

    Json Run() const;
};

}  // namespace snug
