#pragma once

#include "platform/core/json.h"

namespace snug {

// Times, in a window at 1280 x 720, each frame from the loading bar to the house being up, and
// the frames of the first opening of the Shop: the ones a player sees stall.
struct LaunchBench {
    // Kept from each stretch, the slowest first.
    int slowest = 5;

    Json Run() const;
};

}  // namespace snug
