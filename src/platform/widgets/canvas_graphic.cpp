/*
 * Registers the canvas graphics and draws a figure's visuals on the canvas, scaled from world
 * units to canvas pixels.
 */
#include "platform/widgets/canvas_graphic.h"

#include "platform/core/registry.h"
#include "platform/gfx/visual.h"

namespace snug {

SNUG_COMPONENT(CanvasGraphic, Graphic);
SNUG_COMPONENT(Figure, CanvasGraphic);

void Figure::Draw(Painter& painter, const Affine& toScreen, const Box&, float) {
    DrawVisuals(painter, Owner(), toScreen * Affine::From({0, 0}, 0, Vec2(kPixelsPerUnit)));
}

}  // namespace snug
