#pragma once

#include "platform/core/enum.h"
#include "platform/core/math.h"

namespace snug {

// The parts of the house. `Garden` is left of the room, and `All` is the whole ground band.
SNUG_ENUM(AreaType, Room, Garden, Lake, All, Camera, Fly, Wall, GardenRight);

// The screen's vertical axis doubles as the floor's depth: what stands lower is drawn in front.
constexpr float FloorDepth(float y) {
    return 10 * y;
}

// In front of everything that stands on the floor: for what is carried, and for signs.
constexpr float kForegroundDepth = -500;
// Behind all that: for what hangs on the wall.
constexpr float kWallDepth = 100;

// Where something waits that is not to be seen yet.
constexpr Vec3 kOutOfSight{10000, 0, 0};

}  // namespace snug
