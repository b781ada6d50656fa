#include "platform/gfx/render/rect_packer.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace snug {
namespace {

bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

}  // namespace

RectPacker::RectPacker(int side) : _side(side), _free{{0, 0, side, side}} {}

std::optional<PixelRect> RectPacker::Take(int width, int height) {
    if (std::exchange(_hasReleased, false)) {
        FindFreeRoom();
    }
    std::optional<PixelRect> best;
    std::tuple<int, int> bestLeft;
    for (const PixelRect& free : _free) {
        if (free.width >= width && free.height >= height) {
            const int acrossLeft = free.width - width;
            const int downLeft = free.height - height;
            const std::tuple left(std::min(acrossLeft, downLeft), std::max(acrossLeft, downLeft));
            if (!best || left < bestLeft) {
                best = PixelRect{free.x, free.y, width, height};
                bestLeft = left;
            }
        }
    }
    if (best) {
        Place(*best);
        _taken.push_back(*best);
    }
    return best;
}

void RectPacker::Release(const PixelRect& rect) {
    const auto taken = std::ranges::find(_taken, rect);
    if (taken == _taken.end()) {
        throw std::invalid_argument("A rectangle that was never taken cannot be given back");
    }
    std::swap(*taken, _taken.back());
    _taken.pop_back();
    _hasReleased = true;
}

void RectPacker::Place(const PixelRect& rect) {
    std::vector<PixelRect> cut;
    std::erase_if(_free, [&](const PixelRect& free) {
        if (free.Within(rect).IsEmpty()) {
            return false;
        }
        if (rect.x > free.x) {
            cut.push_back({free.x, free.y, rect.x - free.x, free.height});
        }
        if (rect.Right() < free.Right()) {
            cut.push_back({rect.Right(), free.y, free.Right() - rect.Right(), free.height});
        }
        if (rect.y > free.y) {
            cut.push_back({free.x, free.y, free.width, rect.y - free.y});
        }
        if (rect.Bottom() < free.Bottom()) {
            cut.push_back({free.x, rect.Bottom(), free.width, free.Bottom() - rect.Bottom()});
        }
        return true;
    });
    // What was free before holds no other free rectangle, and so none of the pieces cut from it.
    const std::size_t kept = _free.size();
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const PixelRect& piece = cut[i];
        const bool isHeld =
            std::any_of(_free.begin(), _free.begin() + static_cast<std::ptrdiff_t>(kept),
                        [&](const PixelRect& free) { return Holds(free, piece); }) ||
            std::any_of(cut.begin(), cut.end(), [&](const PixelRect& other) {
                // Of two alike, the first is kept.
                return &other != &piece && Holds(other, piece) &&
                       (!Holds(piece, other) || &other < &piece);
            });
        if (!isHeld) {
            _free.push_back(piece);
        }
    }
}

void RectPacker::FindFreeRoom() {
    _free = {{0, 0, _side, _side}};
    for (const PixelRect& taken : _taken) {
        Place(taken);
    }
}

}  // namespace snug
