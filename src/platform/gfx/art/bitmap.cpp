/*
 * Holds the pixels that Cairo paints into, and works on them afterwards: finds their ink, splits
 * them into patches by opacity, cuts out parts, greys them and divides their colours by alpha. A
 * pixel is one 32-bit word with alpha in the top byte, then red, green and blue. Cairo leaves the
 * colours multiplied by alpha, and TurnGrey counts on that, so it has to come before
 * Unpremultiply.
 */
#include "platform/gfx/art/bitmap.h"

#include <cairo.h>

#include <algorithm>

namespace snug {
namespace {

// Grey things are also a little paler, which reads as out of reach rather than as dirty.
constexpr float kGreyLift = 0.18f;

std::uint32_t Alpha(std::uint32_t pixel) {
    return pixel >> 24;
}

// Index 0 is red, 1 green and 2 blue.
std::uint32_t Channel(std::uint32_t pixel, int index) {
    return (pixel >> (16 - 8 * index)) & 0xFF;
}

std::uint32_t Pack(std::uint32_t alpha, std::uint32_t red, std::uint32_t green,
                   std::uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

}  // namespace

// Where the two don't meet, the width or height comes out as zero or negative: 0 to 4 within 6 to
// 10 gives a width of -2.
PixelRect PixelRect::Within(const PixelRect& limit) const {
    const int left = std::max(x, limit.x);
    const int top = std::max(y, limit.y);
    return {left, top, std::min(Right(), limit.Right()) - left,
            std::min(Bottom(), limit.Bottom()) - top};
}

Bitmap::Bitmap(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height) {}

CairoContext Bitmap::Open() {
    // Cairo paints straight into `_pixels`, so the bitmap must outlive the context.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(_pixels.data()), CAIRO_FORMAT_ARGB32, _width, _height,
        _width * static_cast<int>(sizeof(std::uint32_t)));
    CairoContext context(cairo_create(surface), cairo_destroy);
    // The context holds its own reference, so the surface goes when the context does.
    cairo_surface_destroy(surface);
    return context;
}

PixelRect Bitmap::Ink() const {
    // The bounds start inside out, so that with no ink `left` stays beyond `right` and the result
    // is an empty rect.
    int left = _width;
    int right = 0;
    int top = _height;
    int bottom = 0;
    for (int y = 0; y < _height; ++y) {
        const std::uint32_t* row = Data() + static_cast<std::ptrdiff_t>(y) * _width;
        int first = 0;
        int end = _width;
        while (first < end && row[first] == 0) {
            ++first;
        }
        while (first < end && row[end - 1] == 0) {
            --end;
        }
        if (first < end) {
            left = std::min(left, first);
            right = std::max(right, end);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    return left < right ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

Bitmap::Cover Bitmap::CoverOf(const PixelRect& rect) const {
    // One pass answers both questions: the OR is zero only if every pixel is, and the AND keeps an
    // alpha of 0xFF only if every pixel has it.
    std::uint32_t inAny = 0;
    std::uint32_t inAll = ~0u;
    for (int y = rect.y; y < rect.Bottom(); ++y) {
        for (int x = rect.x; x < rect.Right(); ++x) {
            inAny |= At(x, y);
            inAll &= At(x, y);
        }
    }
    if (inAny == 0) {
        return Cover::Clear;
    }
    return Alpha(inAll) == 0xFF ? Cover::Opaque : Cover::Partial;
}

std::vector<BitmapPatch> Bitmap::Patches(int cell) const {
    // The outermost pixels are left out, so that a cell grown by one for its test still lies
    // inside the bitmap. `cell` must be above zero, or the loops below would not advance.
    const PixelRect inner = Area().Grown(-1);
    std::vector<BitmapPatch> patches;
    // A run of like cells lengthens the patch above it, if that is just as wide.
    const auto keep = [&](const PixelRect& run, Cover cover) {
        const bool isOpaque = cover == Cover::Opaque;
        const auto above = std::ranges::find_if(patches, [&](const BitmapPatch& patch) {
            return patch.rect.Bottom() == run.y && patch.rect.x == run.x &&
                   patch.rect.width == run.width && patch.isOpaque == isOpaque;
        });
        if (above != patches.end()) {
            above->rect.height += run.height;
        } else {
            patches.push_back({run, isOpaque});
        }
    };
    for (int y = inner.y; y < inner.Bottom(); y += cell) {
        // The last cells are trimmed to fit: an inner width of 10 with cells of 4 gives 4, 4 and
        // 2.
        const auto cellAt = [&](int x) { return PixelRect{x, y, cell, cell}.Within(inner); };
        for (int x = inner.x; x < inner.Right();) {
            PixelRect run = cellAt(x);
            // A cell is judged together with the ring of pixels round it, so an opaque one has
            // only opaque neighbours.
            const Cover cover = CoverOf(run.Grown(1));
            while (run.Right() < inner.Right() && CoverOf(cellAt(run.Right()).Grown(1)) == cover) {
                run.width += cellAt(run.Right()).width;
            }
            if (cover != Cover::Clear) {
                keep(run, cover);
            }
            x = run.Right();
        }
    }
    // Opaque patches come first, and each group keeps its order.
    std::ranges::stable_partition(patches, &BitmapPatch::isOpaque);
    return patches;
}

// `part` may reach beyond `valid`, and the nearest valid pixels are then repeated outwards. The
// two must overlap, as there has to be a pixel to repeat.
Bitmap Bitmap::Cut(const PixelRect& part, const PixelRect& valid) const {
    Bitmap cut(part.width, part.height);
    const PixelRect copied = part.Within(valid);
    for (int y = 0; y < part.height; ++y) {
        const int row = std::clamp(part.y + y, copied.y, copied.Bottom() - 1);
        const std::uint32_t* from = Data() + static_cast<std::ptrdiff_t>(row) * _width + copied.x;
        // Each step goes on where the last one ended. For a part from -2 to 6 and valid pixels
        // from 0 to 5, a row is 2 repeats, 5 copies and 1 repeat.
        std::uint32_t* to = std::fill_n(&cut.At(0, y), copied.x - part.x, from[0]);
        to = std::copy_n(from, copied.width, to);
        std::fill_n(to, part.Right() - copied.Right(), from[copied.width - 1]);
    }
    return cut;
}

void Bitmap::TurnGrey() {
    for (std::uint32_t& pixel : _pixels) {
        // The weights add up to 256, so the shift brings the sum back to 0 to 255.
        const auto light = static_cast<float>(
            (77 * Channel(pixel, 0) + 150 * Channel(pixel, 1) + 29 * Channel(pixel, 2)) >> 8);
        // In premultiplied colours white equals alpha, so the lift goes towards alpha and not 255:
        // a light of 100 under an alpha of 200 becomes 118.
        const auto grey = static_cast<std::uint32_t>(
            light + (static_cast<float>(Alpha(pixel)) - light) * kGreyLift);
        pixel = Pack(Alpha(pixel), grey, grey, grey);
    }
}

void Bitmap::Unpremultiply() {
    for (std::uint32_t& pixel : _pixels) {
        // An alpha of 0 can't be divided by, and one of 0xFF would change nothing.
        if (const std::uint32_t alpha = Alpha(pixel); alpha != 0 && alpha != 0xFF) {
            auto straight = [&](int index) { return Channel(pixel, index) * 0xFF / alpha; };
            pixel = Pack(alpha, straight(0), straight(1), straight(2));
        }
    }
}

}  // namespace snug
