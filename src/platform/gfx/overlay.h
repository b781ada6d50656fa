#pragma once

#include "platform/core/component.h"
#include "platform/gfx/drawn.h"

namespace snug {

class Painter;

// The base of a component that paints its object's whole tree itself, after the world: the
// interface's canvas. The world's pass leaves out everything at and below its object, and looks for
// no further overlay there.
class Overlay : public Component {
public:
    static constexpr std::uint8_t kClassKind = AsKind(Drawn::Overlay);

    // Overlays are painted from the lowest order to the highest, and in tree order within one.
    int order = 0;

    virtual void Draw(Painter& painter) = 0;
};

}  // namespace snug
