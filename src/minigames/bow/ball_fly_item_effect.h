#pragma once

#include "platform/core/enum.h"

namespace snug {

// What a burst ball, or a caught fruit, does besides scoring.
SNUG_ENUM(BallFlyItemEffect, None, Explode, Speed, Coin);

}  // namespace snug
