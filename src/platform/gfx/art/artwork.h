#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/gfx/art/bitmap.h"

namespace snug {

// Something that can be turned into pixels at any size: a vector drawing, a picture, a text. Its
// boxes are in px of art from its pivot, y up. Only Render may be called off the main thread.
class Artwork {
public:
    virtual ~Artwork() = default;

    // A box that holds all that it paints, perhaps with room to spare.
    virtual Box Extent() const = 0;
    // The box by which it is laid out.
    virtual Box Bounds() const { return Extent(); }
    // A point through which the pixel grid runs, so that a rig's pieces share one grid and a text
    // sits on it. With none, the grid is fitted to the extent, and its edges are hard.
    virtual std::optional<Vec2> GridPoint() const { return std::nullopt; }
    // Beyond this many pixels to a px of art, more pixels show nothing more.
    virtual float MaxScale() const { return 12; }
    // Whether it is made on the spot even in a busy frame, rather than shown a frame late.
    virtual bool IsUrgent() const { return false; }
    // Artworks of one family, as the pieces of one file, are drawn near one another, and so are
    // kept on one texture where there is room: a texture bound is one more batch. None by default.
    virtual const void* Family() const { return nullptr; }

    // Fills a clear bitmap with this part of itself.
    virtual void Render(const Box& part, Bitmap& bitmap) const = 0;

protected:
    // A context in which the bitmap shows `part`, in px of art from the pivot with y down.
    static CairoContext Open(const Box& part, Bitmap& bitmap);
};

}  // namespace snug
