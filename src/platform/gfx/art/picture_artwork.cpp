/*
 * Converts a picture once into premultiplied pixels, then lets Cairo paint any part of them,
 * centred on the origin.
 */
#include "platform/gfx/art/picture_artwork.h"

#include <cairo.h>

namespace snug {

PictureArtwork::PictureArtwork(const Picture& picture)
    : _pixels(picture.Width(), picture.Height()) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // The rows are read in reverse, so that the bitmap's first row is the picture's last.
            const Pixel pixel = picture.At(x, picture.Height() - 1 - y);
            // A channel of 200 at an alpha of 128 becomes 100. Rounding down keeps it from
            // exceeding the alpha.
            const auto covered = [&](std::uint32_t channel) { return channel * pixel.a / 0xFF; };
            _pixels.At(x, y) = covered(0xFF) << 24 | covered(pixel.r) << 16 |
                               covered(pixel.g) << 8 | covered(pixel.b);
        }
    }
}

Box PictureArtwork::Extent() const {
    return Box::Around({0, 0}, Vec2(_pixels.Width(), _pixels.Height()));
}

void PictureArtwork::Render(const Box& part, Bitmap& bitmap) const {
    // Cairo only reads a source, but takes no constant pixels.
    const CairoContext source = const_cast<Bitmap&>(_pixels).Open();
    const CairoContext context = Open(part, bitmap);
    const Vec2 corner = Extent().min;
    cairo_set_source_surface(context.get(), cairo_get_target(source.get()), corner.x, corner.y);
    // Repeats the edge pixels outwards; by default Cairo would blend the border with clear ones.
    // It is set on the source pattern, so it has to follow the call that sets the source.
    cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
    cairo_paint(context.get());
}

}  // namespace snug
