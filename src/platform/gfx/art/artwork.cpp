/*
 * Fits a part of an artwork to a whole bitmap for Cairo.
 */
#include "platform/gfx/art/artwork.h"

#include <cairo.h>

namespace snug {

CairoContext Artwork::Open(const Box& part, Bitmap& bitmap) {
    CairoContext context = bitmap.Open();
    const Vec2 scale = Vec2(bitmap.Width(), bitmap.Height()) / part.Size();
    cairo_scale(context.get(), scale.x, scale.y);
    // With y down, the part's top is at -max.y, which this moves to 0.
    cairo_translate(context.get(), -part.min.x, part.max.y);
    return context;
}

}  // namespace snug
