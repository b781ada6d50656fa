#include "platform/gfx/fonts/letters_artwork.h"

#include <cairo.h>

#include "platform/gfx/text.h"

namespace snug {
namespace {

// In font sizes: the stroke that thickens the letters, the ink behind them, and how much lower
// that ink is repeated.
constexpr float kThickening = 0.035f;
constexpr float kOutlineWidth = 0.26f;
constexpr float kOutlineDrop = 0.06f;

}  // namespace

LettersArtwork::LettersArtwork(const CairoContext& letters, float fontSize, const Color& color,
                               bool outline)
    : _path(cairo_copy_path(letters.get()), cairo_path_destroy),
      _fontSize(fontSize),
      _color(color),
      _outline(outline) {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_path_extents(letters.get(), &left, &top, &right, &bottom);
    const float margin = fontSize * (outline ? kOutlineWidth / 2 + kOutlineDrop : kThickening);
    _extent = {Vec2(left, -bottom) - margin, Vec2(right, -top) + margin};
}

void LettersArtwork::Render(const Box& part, Bitmap& bitmap) const {
    const CairoContext context = Open(part, bitmap);
    cairo_t* pen = context.get();
    cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(pen, CAIRO_LINE_CAP_ROUND);
    const auto coat = [&](const Color& color, float width, float drop) {
        cairo_save(pen);
        cairo_translate(pen, 0, drop * _fontSize);
        cairo_append_path(pen, _path.get());
        cairo_set_source_rgb(pen, color.r, color.g, color.b);
        cairo_set_line_width(pen, width * _fontSize);
        cairo_fill_preserve(pen);
        cairo_stroke(pen);
        cairo_restore(pen);
    };
    if (_outline) {
        coat(kInk, kOutlineWidth, kOutlineDrop);
        coat(kInk, kOutlineWidth, 0);
    }
    coat(_color, kThickening, 0);
}

}  // namespace snug
