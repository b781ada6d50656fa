/*
 * Lays a string out along a line that its alignment and width limit set, and paints it at its
 * object.
 */
#include "platform/gfx/world_text.h"

#include "platform/core/registry.h"

namespace snug {
namespace {

// How far a text may shrink to stay within its width.
constexpr float kSmallestShare = 0.5f;

}  // namespace

SNUG_COMPONENT(WorldText, Visual, SNUG_FIELDS(text, size, outline, align, maxWidth, wrap));

void WorldText::Draw(Painter& painter, const Affine& toScreen) {
    const float width = maxWidth * kPixelsPerUnit;
    // An align of 1 and a width of 200 run from -100 to 100.
    const float left = -width * static_cast<float>(align) / 2;
    const TextStyle style{.size = size,
                          .minSize = wrap || width <= 0 ? 0 : size * kSmallestShare,
                          .wrap = wrap,
                          .align = align,
                          .outline = outline};
    _layout.Set(text, style, {{left, 0}, {left + width, 0}});

    Affine artToScreen = FromArt(toScreen);
    // A negative determinant means mirroring; turning the x axis back lets the letters read
    // forwards.
    if (artToScreen.Determinant() < 0) {
        artToScreen.x = -artToScreen.x;
    }
    Paint paint = OwnPaint();
    paint.color = tint;
    painter.DrawText(_layout, artToScreen, color, paint);
}

}  // namespace snug
