/*
 * Turns the letters' current Cairo path into artwork that can be painted without the context it
 * came from. The constructor packs the path into floats if that loses nothing and otherwise keeps
 * Cairo's copy, so just one of the two is held afterwards. Render hands whichever it is to Cairo
 * and paints it in coats, the ink first and the letters' colour on top.
 */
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

// A curve has two control points and an end, a closing has no point, and a move or a line has one.
int PointsOf(cairo_path_data_type_t type) {
    return type == CAIRO_PATH_CURVE_TO ? 3 : type == CAIRO_PATH_CLOSE_PATH ? 0 : 1;
}

}  // namespace

std::optional<FloatPath> FloatPath::From(const cairo_path_t& path) {
    if (path.status != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    FloatPath floats;
    for (int at = 0; at < path.num_data; at += path.data[at].header.length) {
        const cairo_path_data_type_t type = path.data[at].header.type;
        // Only the type is stored, and Data works the length out from it, so an element of another
        // length cannot be packed.
        if (path.data[at].header.length != PointsOf(type) + 1) {
            return std::nullopt;
        }
        floats._types.push_back(static_cast<uint8_t>(type));
        for (int point = 1; point <= PointsOf(type); ++point) {
            for (const double coordinate :
                 {path.data[at + point].point.x, path.data[at + point].point.y}) {
                // 100.25 survives the trip through a float, but 0.1 does not, and one such
                // coordinate rejects the whole path.
                if (static_cast<float>(coordinate) != coordinate) {
                    return std::nullopt;
                }
                floats._coordinates.push_back(static_cast<float>(coordinate));
            }
        }
    }
    floats._types.shrink_to_fit();
    floats._coordinates.shrink_to_fit();
    return floats;
}

std::vector<cairo_path_data_t> FloatPath::Data() const {
    std::vector<cairo_path_data_t> data;
    // One entry for each header and one for each pair of coordinates: a move, a line and a closing
    // make 3 + 4 / 2 = 5. The loop needs this room up front, because `header` is still read after
    // points are added and would dangle if the vector moved.
    data.reserve(_types.size() + _coordinates.size() / 2);
    const float* coordinate = _coordinates.data();
    for (const uint8_t type : _types) {
        cairo_path_data_t& header = data.emplace_back();
        header.header.type = static_cast<cairo_path_data_type_t>(type);
        header.header.length = PointsOf(header.header.type) + 1;
        for (int point = 0; point < PointsOf(header.header.type); ++point, coordinate += 2) {
            data.emplace_back().point = {coordinate[0], coordinate[1]};
        }
    }
    return data;
}

LettersArtwork::LettersArtwork(const CairoContext& letters, float fontSize, const Color& color,
                               bool outline)
    : _path(cairo_copy_path(letters.get()), cairo_path_destroy),
      _fontSize(fontSize),
      _color(color),
      _outline(outline) {
    _floats = FloatPath::From(*_path);
    if (_floats) {
        // Cairo's copy can go only now that its points have been read.
        _path.reset();
    }
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_path_extents(letters.get(), &left, &top, &right, &bottom);
    // The path's extents leave out strokes, so room is added for them. At a font size of 100 this
    // is 100 * (0.13 + 0.06) = 19 with the outline and 3.5 without.
    const float margin = fontSize * (outline ? kOutlineWidth / 2 + kOutlineDrop : kThickening);
    // Cairo's y runs down and the box's up, so the negated bottom becomes the lower edge.
    _extent = {Vec2(left, -bottom) - margin, Vec2(right, -top) + margin};
}

void LettersArtwork::Render(const Box& part, Bitmap& bitmap) const {
    // Cairo's own path again, for the render's while.
    std::vector<cairo_path_data_t> data =
        _floats ? _floats->Data() : std::vector<cairo_path_data_t>();
    // Only points into `data`, which must therefore live until the last coat is painted.
    const cairo_path_t rebuilt{CAIRO_STATUS_SUCCESS, data.data(), static_cast<int>(data.size())};
    const cairo_path_t* path = _path ? _path.get() : &rebuilt;
    const CairoContext context = Open(part, bitmap);
    cairo_t* pen = context.get();
    cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(pen, CAIRO_LINE_CAP_ROUND);
    const auto coat = [&](const Color& color, float width, float drop) {
        cairo_save(pen);
        cairo_translate(pen, 0, drop * _fontSize);
        // Appended after the shift, so the drop moves the letters. cairo_save does not cover the
        // path: the fill keeps it for the stroke, and the stroke clears it for the next coat.
        cairo_append_path(pen, path);
        cairo_set_source_rgb(pen, color.r, color.g, color.b);
        cairo_set_line_width(pen, width * _fontSize);
        cairo_fill_preserve(pen);
        cairo_stroke(pen);
        cairo_restore(pen);
    };
    if (_outline) {
        // The lowered ink comes first, then the same ink in place, so that the outline is thicker
        // below the letters.
        coat(kInk, kOutlineWidth, kOutlineDrop);
        coat(kInk, kOutlineWidth, 0);
    }
    coat(_color, kThickening, 0);
}

}  // namespace snug
