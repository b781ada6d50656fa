#pragma once

#include <cstdint>

namespace snug {

// What the walk that lists the scene for drawing makes of a class of component. Visual and Overlay
// declare theirs as their `kClassKind` (see Component::ClassKind), so that the walk reads it off
// each component instead of casting.
enum class Drawn : std::uint8_t { Not, Visual, Overlay };

constexpr std::uint8_t AsKind(Drawn drawn) {
    return static_cast<std::uint8_t>(drawn);
}

}  // namespace snug
