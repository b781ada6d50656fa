#pragma once

#include <optional>

#include "platform/core/object.h"

// The ways in which the things of the house fall, glide and fly.
namespace snug {

constexpr float kFastestFall = 50;

// The speed of something that was let go, one frame later.
float FallFaster(float speed);

// Whether a place counts from the world's origin or from the object's parent.
enum class Space { World, Local };

// Eases the object to `target`, quickly at first. It ends early if the object goes.
Routine GlideTo(Ref<Object> object, Vec3 target, Space space = Space::World);
// The same for its rotation, in degrees.
Routine TurnTo(Ref<Object> object, float rotation);

// Hangs a pickup on the camera and eases it to a display of the home screen, given as the point of
// the world that is under that display now. Without one, it flies to the top of the view.
Routine FlyToDisplay(Ref<Object> pickup, std::optional<Vec2> display);

}  // namespace snug
