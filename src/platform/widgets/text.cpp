#include "platform/widgets/text.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(Text, CanvasGraphic,
               SNUG_FIELDS(text, size, shrink, wrap, align, verticalAlign, outline, fit));

TextStyle Text::Style() const {
    return {.size = size,
            .minSize = fit ? 0 : size * shrink,
            .wrap = wrap,
            .align = align,
            .verticalAlign = verticalAlign,
            .outline = outline};
}

Vec2 Text::Fit(Vec2 rectSize) {
    if (fit) {
        _measure.Set(text, Style(), {Vec2(0), {wrap ? rectSize.x : 0, 0}});
        const int axis = wrap ? 1 : 0;
        rectSize[axis] = std::ceil(_measure.Size()[axis]);
    }
    return rectSize;
}

const TextLayout& Text::SetIn(const Box& bounds) {
    _layout.Set(text, Style(), bounds);
    return _layout;
}

void Text::Draw(Painter& painter, const Affine& toScreen, const Box& bounds, float opacity) {
    if (!text.empty() && painter.Sees(toScreen, bounds)) {
        painter.DrawText(SetIn(bounds), toScreen, color, {tint * Color{1, 1, 1, opacity}});
    }
}

}  // namespace snug
