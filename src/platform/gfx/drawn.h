#pragma once

#include <cstdint>

namespace snug {

// What the walks that list the scene and paint a canvas make of a class of component. Visual,
// Overlay and the canvas's graphics declare theirs as their `kClassKind` (see
// Component::ClassKind), so that the walks read it off each component instead of casting.
enum class Drawn : std::uint8_t { Not, Visual, Overlay, OnCanvas };

constexpr std::uint8_t AsKind(Drawn drawn) {
    return static_cast<std::uint8_t>(drawn);
}

}  // namespace snug
