/*
 * Stacks shelves down a square page, each keeping a list of the free gaps along its width. Take
 * tries the shelves from the top and opens a new one below the last when none suits; Release puts
 * the width back among its shelf's gaps, joins it with its neighbours and drops bare shelves at
 * the bottom.
 */
#include "platform/gfx/render/shelf_packer.h"

#include <algorithm>

namespace snug {
namespace {

constexpr int kShelfHeightStep = 8;

}  // namespace

std::optional<PixelRect> ShelfPacker::Take(int width, int height) {
    for (Shelf& shelf : _shelves) {
        // For a height of 12 the limit is 12 + 6 + 8 = 26, so a shelf of 24 will do but one of 32
        // only while it is bare.
        const bool closeFit = shelf.height < height + height / 2 + kShelfHeightStep;
        if (height <= shelf.height && (closeFit || IsBare(shelf))) {
            if (const auto rect = TakeFrom(shelf, width, height)) {
                return rect;
            }
        }
    }
    const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
    const int shelfHeight = (height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    if (width > _side || top + shelfHeight > _side) {
        return std::nullopt;
    }
    _shelves.push_back({top, shelfHeight, {{0, _side}}});
    return TakeFrom(_shelves.back(), width, height);
}

// Takes only what Take returned and was not yet released, as the shelf is found by its exact top.
void ShelfPacker::Release(const PixelRect& rect) {
    std::vector<Gap>& gaps = std::ranges::find(_shelves, rect.y, &Shelf::y)->gaps;
    auto gap =
        gaps.insert(std::ranges::upper_bound(gaps, rect.x, {}, &Gap::x), {rect.x, rect.width});
    auto joinWithNext = [&](auto left) {
        if (const auto right = left + 1; right != gaps.end() && left->x + left->width == right->x) {
            left->width += right->width;
            gaps.erase(right);
        }
    };
    // The right neighbour first: erasing it leaves the iterators before it valid for the second
    // join.
    joinWithNext(gap);
    if (gap != gaps.begin()) {
        joinWithNext(gap - 1);
    }
    while (!_shelves.empty() && IsBare(_shelves.back())) {
        _shelves.pop_back();
    }
}

std::optional<PixelRect> ShelfPacker::TakeFrom(Shelf& shelf, int width, int height) {
    const auto gap = std::ranges::find_if(shelf.gaps, [&](Gap it) { return it.width >= width; });
    if (gap == shelf.gaps.end()) {
        return std::nullopt;
    }
    const PixelRect rect{gap->x, shelf.y, width, height};
    gap->x += width;
    gap->width -= width;
    if (gap->width == 0) {
        shelf.gaps.erase(gap);
    }
    return rect;
}

bool ShelfPacker::IsBare(const Shelf& shelf) const {
    return shelf.gaps.size() == 1 && shelf.gaps[0].width == _side;
}

}  // namespace snug
