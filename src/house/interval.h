#pragma once

#include "platform/core/runtime.h"

namespace snug {

// For what is done every so often. Call it once a frame: it counts the game's time in `elapsed`,
// and is true, starting again from zero, in the first frame after that has passed `seconds`.
inline bool HasElapsed(float& elapsed, float seconds) {
    const bool isDue = elapsed > seconds;
    elapsed = isDue ? 0 : elapsed + Time::Delta();
    return isDue;
}

}  // namespace snug
