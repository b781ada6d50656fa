#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/art/bitmap.h"

namespace snug {

// Finds room for rectangles on a square page, and takes it back. It knows every largest rectangle
// of free room, though they overlap, and puts a new one where it leaves the least on its shorter
// side: pieces of every size then fill a page almost to its edges.
class RectPacker {
public:
    explicit RectPacker(int side);

    std::optional<PixelRect> Take(int width, int height);
    // Throws std::invalid_argument for a rectangle that `Take` did not give, or gave back already.
    // It costs what the room given back touches, not what the page holds.
    void Release(const PixelRect& rect);
    // Every largest rectangle of free room, each once, in no order.
    const std::vector<PixelRect>& FreeRoom() const;

private:
    std::vector<PixelRect> _taken;
    std::vector<PixelRect> _free;
};

}  // namespace snug
