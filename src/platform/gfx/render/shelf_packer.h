#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/art/bitmap.h"

namespace snug {

// Finds room for rectangles on a square page, in rows of similar height, and takes it back.
class ShelfPacker {
public:
    explicit ShelfPacker(int side) : _side(side) {}

    std::optional<PixelRect> Take(int width, int height);
    void Release(const PixelRect& rect);

private:
    struct Gap {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        // From left to right, and never touching.
        std::vector<Gap> gaps;
    };

    static std::optional<PixelRect> TakeFrom(Shelf& shelf, int width, int height);
    bool IsBare(const Shelf& shelf) const;

    int _side;
    std::vector<Shelf> _shelves;
};

}  // namespace snug
