#include "platform/gfx/render/rect_packer.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace snug {
namespace {

bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

bool Overlaps(const PixelRect& one, const PixelRect& other) {
    return !one.Within(other).IsEmpty();
}

// Side by side along a stretch of an edge, or overlapping; a corner alone is not enough.
bool Touches(const PixelRect& one, const PixelRect& other) {
    const bool acrossMeet = one.Right() == other.x || other.Right() == one.x;
    const bool downMeet = one.Bottom() == other.y || other.Bottom() == one.y;
    const bool acrossShare = std::min(one.Right(), other.Right()) > std::max(one.x, other.x);
    const bool downShare = std::min(one.Bottom(), other.Bottom()) > std::max(one.y, other.y);
    return (acrossMeet && downShare) || (downMeet && acrossShare) || (acrossShare && downShare);
}

// Takes `rect` out of every largest free rectangle that it overlaps, and keeps the largest of
// what is left of them.
void CutOut(std::vector<PixelRect>& free, const PixelRect& rect) {
    std::vector<PixelRect> cut;
    std::erase_if(free, [&](const PixelRect& room) {
        if (!Overlaps(room, rect)) {
            return false;
        }
        if (rect.x > room.x) {
            cut.push_back({room.x, room.y, rect.x - room.x, room.height});
        }
        if (rect.Right() < room.Right()) {
            cut.push_back({rect.Right(), room.y, room.Right() - rect.Right(), room.height});
        }
        if (rect.y > room.y) {
            cut.push_back({room.x, room.y, room.width, rect.y - room.y});
        }
        if (rect.Bottom() < room.Bottom()) {
            cut.push_back({room.x, rect.Bottom(), room.width, room.Bottom() - rect.Bottom()});
        }
        return true;
    });
    // What was free before holds no other free rectangle, and so none of the pieces cut from it.
    const std::size_t kept = free.size();
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const PixelRect& piece = cut[i];
        const bool isHeld =
            std::any_of(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(kept),
                        [&](const PixelRect& room) { return Holds(room, piece); }) ||
            std::any_of(cut.begin(), cut.end(), [&](const PixelRect& other) {
                // Of two alike, the first is kept.
                return &other != &piece && Holds(other, piece) &&
                       (!Holds(piece, other) || &other < &piece);
            });
        if (!isHeld) {
            free.push_back(piece);
        }
    }
}

// Every largest rectangle within the union of `parts`, found by cutting what they leave
// uncovered out of the box about them. The parts' edges divide the box into cells, each of which
// is covered whole or not at all.
std::vector<PixelRect> LargestWithin(const std::vector<PixelRect>& parts) {
    std::vector<int> across;
    std::vector<int> down;
    for (const PixelRect& part : parts) {
        across.insert(across.end(), {part.x, part.Right()});
        down.insert(down.end(), {part.y, part.Bottom()});
    }
    for (std::vector<int>* edges : {&across, &down}) {
        std::ranges::sort(*edges);
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    std::vector<PixelRect> largest{
        {across.front(), down.front(), across.back() - across.front(), down.back() - down.front()}};
    for (std::size_t row = 0; row + 1 < down.size(); ++row) {
        // A row's uncovered cells go out together where they run on.
        std::optional<PixelRect> run;
        for (std::size_t column = 0; column + 1 < across.size(); ++column) {
            const PixelRect cell{across[column], down[row], across[column + 1] - across[column],
                                 down[row + 1] - down[row]};
            const bool isCovered = std::ranges::any_of(
                parts, [&](const PixelRect& part) { return Holds(part, cell); });
            if (!isCovered && run) {
                run->width += cell.width;
            } else if (!isCovered) {
                run = cell;
            } else if (run) {
                CutOut(largest, *std::exchange(run, std::nullopt));
            }
        }
        if (run) {
            CutOut(largest, *run);
        }
    }
    return largest;
}

}  // namespace

RectPacker::RectPacker(int side) : _free{{0, 0, side, side}} {}

std::optional<PixelRect> RectPacker::Take(int width, int height) {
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
        CutOut(_free, *best);
        _taken.push_back(*best);
    }
    return best;
}

// A largest free rectangle that the freed room now joins lies within that room and the free
// rectangles beside it: any of its points outside the room shares a free rectangle with a stretch
// of the room's edge. So only those few are looked at, whatever else the page holds.
void RectPacker::Release(const PixelRect& rect) {
    const auto taken = std::ranges::find(_taken, rect);
    if (taken == _taken.end()) {
        throw std::invalid_argument("A rectangle that was never taken cannot be given back");
    }
    std::swap(*taken, _taken.back());
    _taken.pop_back();
    std::vector<PixelRect> around{rect};
    std::ranges::copy_if(_free, std::back_inserter(around),
                         [&](const PixelRect& free) { return Touches(free, rect); });
    std::vector<PixelRect> joined = LargestWithin(around);
    std::erase_if(joined, [&](const PixelRect& room) { return !Overlaps(room, rect); });
    std::erase_if(_free, [&](const PixelRect& free) {
        return std::ranges::any_of(joined,
                                   [&](const PixelRect& room) { return Holds(room, free); });
    });
    _free.insert(_free.end(), joined.begin(), joined.end());
}

const std::vector<PixelRect>& RectPacker::FreeRoom() const {
    return _free;
}

}  // namespace snug
