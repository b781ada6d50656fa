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
    void Release(const PixelRect& rect);

private:
    void Place(const PixelRect& rect);
    void FindFreeRoom();

    int _side;
    std::vector<PixelRect> _taken;
    std::vector<PixelRect> _free;
    // Room given back is found again all at once, when it is next needed: a sweep gives back many.
    bool _hasReleased = false;
};

}  // namespace snug
