#pragma once

#include "platform/core/math.h"

// Angles are degrees, anticlockwise from the right.
namespace snug {

inline float AngleOf(Vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

inline Vec2 DirectionOf(float angle) {
    return {std::cos(glm::radians(angle)), std::sin(glm::radians(angle))};
}

// The same angle, from -180 to 180.
inline float SignedAngle(float angle) {
    return std::remainder(angle, 360.0f);
}

// The shorter way round.
inline float LerpAngle(float from, float to, float share) {
    return from + SignedAngle(to - from) * Clamp01(share);
}

}  // namespace snug
