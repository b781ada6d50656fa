/*
 * Paints a line, first taking world points into the owner's space, since `toScreen` starts from
 * there.
 */
#include "platform/gfx/line.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(Line, Visual, SNUG_FIELDS(points, width, worldSpace));

void Line::Draw(Painter& painter, const Affine& toScreen) {
    painter.DrawLine(points, worldSpace ? toScreen * Owner().WorldTransform().Inverse() : toScreen,
                     width, ShownColor());
}

}  // namespace snug
