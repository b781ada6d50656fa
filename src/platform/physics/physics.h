#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace snug::Physics {

// Every running collider under a world point, nearest to the viewer first.
std::vector<Ref<Collider>> CollidersAt(Vec2 point);
// How many contacts have begun so far in the run, each pair once: a check on the figures of a
// benchmark, which a faster way of finding them must leave as it was.
uint64_t ContactsBegun();

}  // namespace snug::Physics
