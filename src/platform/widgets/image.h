#pragma once

#include "platform/core/enum.h"
#include "platform/gfx/drawing.h"
#include "platform/widgets/canvas_graphic.h"

namespace snug {

// The way in which a partly filled image grows: from the left, from the bottom, or clockwise.
SNUG_ENUM(FillMethod, Horizontal, Vertical, Radial);

// A drawing stretched over its object's box, by nine slices if it has them.
class Image final : public CanvasGraphic {
public:
    Drawing drawing;
    // Without a drawing, a plain image is a box of its colour; any other shows nothing.
    bool plain = false;
    // Fits the drawing into the box without stretching it.
    bool keepAspect = false;
    // Repeats the drawing at its own size.
    bool tiled = false;
    // Scales the borders of a sliced drawing.
    float borderScale = 1;
    // How much of it is shown, from 0 to 1.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool grey = false;
    // A press on it does not reach what is behind it.
    bool blocksPointer = true;

    void Draw(Painter& painter, const Affine& toScreen, const Box& bounds, float opacity) override;
};

}  // namespace snug
