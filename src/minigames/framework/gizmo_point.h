#pragma once

#include "platform/core/enum.h"
#include "platform/core/object.h"

namespace snug {

SNUG_ENUM(PointType, Sleep, Eat, Drink, Favourite, Call, Mouse, Patrol, Caress, Bath, Table, Window,
          MouseGate, Door, Safe, Cleaner, Toilet, MouseEat, Spawn, Bee, Garden, Sunny,
          ChickenDefence, Fishing, Banana);

// Marks a place in a scene.
class GizmoPoint final : public Component {
public:
    // A label for the scene's authors, which no rule reads.
    PointType type = PointType::Favourite;
};

}  // namespace snug
