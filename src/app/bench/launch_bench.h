#pragma once

#include "platform/core/json.h"

namespace snug {

// Times, in a window at 1280 x 720, the frames that a player sees stall: each frame from the
// loading bar to the house being up, those after the login, the first ones of every panel and popup
// that the house opens, and for each game its loading, its first frames and the loading back home.
// Each panel's and game's opening falls in the first frame timed, as a tap's does.
struct LaunchBench {
    // Kept from each stretch, the slowest first.
    int slowest = 5;

    Json Run() const;
};

}  // namespace snug
