#pragma once

#include "platform/core/object.h"
#include "platform/gfx/drawn.h"
#include "platform/gfx/painter.h"

namespace snug {

// The base of what a canvas paints.
class CanvasGraphic : public Graphic {
public:
    static constexpr std::uint8_t kClassKind = AsKind(Drawn::OnCanvas);

    // `bounds` is the object's box in its own space, which `toScreen` takes to screen pixels.
    virtual void Draw(Painter& painter, const Affine& toScreen, const Box& bounds,
                      float opacity) = 0;
};

// Shows the sprites at and below its object, such as a rig, in the interface: one px of art to one
// of the canvas, with their origin at the object's pivot.
class Figure final : public CanvasGraphic {
public:
    void Draw(Painter& painter, const Affine& toScreen, const Box& bounds, float opacity) override;
};

}  // namespace snug
