#pragma once

#include "platform/core/enum.h"

namespace snug {

// What a creature that finds its own way is doing: a cleaning robot, or an animal of a minigame.
SNUG_ENUM(AnimalState, None, Idle, Seek, Eat, Run, Flee, Hit, Hit_Grab, Hold, Cached, InActive);

}  // namespace snug
