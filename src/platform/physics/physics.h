#pragma once

#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace snug::Physics {

// Every running collider under a world point, nearest to the viewer first.
std::vector<Ref<Collider>> CollidersAt(Vec2 point);

}  // namespace snug::Physics
