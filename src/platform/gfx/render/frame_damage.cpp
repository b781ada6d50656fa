/*
 * Compares the polygons of one frame with those of the frame before and returns boxes of pixels to
 * paint again. Next boils each polygon down to a hash of its looks, its pixel bounds and whether
 * its texels were written. MatchAlike then pairs those that stayed alike and in order, and the
 * bounds of the unpaired go through Cover, which turns them into boxes apart from each other.
 * Writes to textures must be told through MarkWritten before the Next of the frame that shows
 * them, since each Next uses up the list and keeps its frame for the following comparison.
 */
#include "platform/gfx/render/frame_damage.h"

#include <algorithm>
#include <bit>

namespace snug {
namespace {

// Damage is gathered on a grid of squares this many pixels wide...
constexpr int kTile = 16;
// ...and handed out in at most this many boxes, beyond which it is gathered by bands of rows.
constexpr std::size_t kMostBoxes = 64;

// The shifted copies of the hash make the result depend on the order of the values, and the added
// constant lets a zero value change a zero hash.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15U + (hash << 6) + (hash >> 2);
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9U;
    return hash ^ (hash >> 29);
}

std::uint64_t Mix(std::uint64_t hash, Vec2 value) {
    return Mix(hash, std::uint64_t{std::bit_cast<std::uint32_t>(value.x)} << 32 |
                         std::bit_cast<std::uint32_t>(value.y));
}

// Whatever changes the pixels of a polygon must go into this key: something left out could change
// while the polygon still counts as kept, and its old pixels would stay. The texture counts by its
// address alone, so new texels in it show up only through MarkWritten.
std::uint64_t KeyOf(const PolygonList::Polygon& polygon, std::span<const RenderVertex> corners) {
    std::uint64_t key =
        Mix(std::uint64_t{corners.size()},
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(polygon.brush.texture)));
    // Doubling leaves the lowest bit for smoothness: a blend of value 1 gives 2 when not smooth
    // and 3 when smooth.
    key = Mix(key, static_cast<std::uint64_t>(polygon.brush.blend) * 2 + polygon.brush.smooth);
    if (polygon.clip) {
        key = Mix(Mix(key, polygon.clip->min), polygon.clip->max);
    }
    for (const RenderVertex& corner : corners) {
        key = Mix(Mix(Mix(key, corner.position), corner.uv), Vec2(corner.color.r, corner.color.g));
        key = Mix(key, Vec2(corner.color.b, corner.color.a));
    }
    return key;
}

// The whole pixels that a polygon can touch.
Box PixelBounds(const PolygonList::Polygon& polygon, const Box& within) {
    // Rounded outwards, so 10.2 to 19.5 becomes 10 to 20. All empty results become the same box,
    // so polygons that are out of sight can still compare as alike.
    const Box bounds = polygon.bounds.Intersection(within);
    return bounds.IsEmpty() ? Box{} : Box{glm::floor(bounds.min), glm::ceil(bounds.max)};
}

}  // namespace

void FrameDamage::MarkWritten(const SDL_Texture* texture, const PixelRect& rect, Vec2 textureSize) {
    // Smooth sampling reaches a texel past the edge of what a polygon shows.
    const PixelRect grown = rect.Grown(1);
    // Kept as fractions of the texture, to compare directly with the corners' uv: texels 8 to 16
    // of 64 become 0.125 to 0.25.
    _written[texture].push_back(
        {Vec2(grown.x, grown.y) / textureSize, Vec2(grown.Right(), grown.Bottom()) / textureSize});
}

// Tests the box around all the uv corners, so a slanted polygon may count as written over when it
// is not, which costs only some repainting. It needs at least one corner.
bool FrameDamage::IsOverWritten(const PolygonList::Polygon& polygon,
                                std::span<const RenderVertex> corners) const {
    const auto written = _written.find(polygon.brush.texture);
    if (written == _written.end()) {
        return false;
    }
    Box uv{corners[0].uv, corners[0].uv};
    for (const RenderVertex& corner : corners) {
        uv = uv.Union({corner.uv, corner.uv});
    }
    return std::ranges::any_of(written->second, [&](const Box& box) { return box.Overlaps(uv); });
}

std::vector<Box> FrameDamage::Next(const PolygonList& polygons, const Box& screen,
                                   const Color& background) {
    std::vector<Seen> now;
    now.reserve(polygons.Polygons().size());
    for (const PolygonList::Polygon& polygon : polygons.Polygons()) {
        const std::span<const RenderVertex> corners = polygons.CornersOf(polygon);
        now.push_back(
            {KeyOf(polygon, corners),
             PixelBounds(polygon, polygon.clip ? polygon.clip->Intersection(screen) : screen),
             IsOverWritten(polygon, corners)});
    }
    // Cleared only after every polygon has been tested, and for a whole repaint too, which shows
    // the new texels anyway.
    _written.clear();

    std::vector<Box> damaged;
    const bool isWhole = !_isValid || !(background == _background) || screen != _screen;
    if (isWhole) {
        damaged.push_back(screen);
    } else {
        std::vector<bool> keptBefore(_before.size());
        std::vector<bool> keptNow(now.size());
        MatchAlike(now, keptBefore, keptNow);
        // An unmatched polygon damages the place it left as well as the one it takes: moved from
        // 10..20 to 30..40, it adds both boxes, one from each loop.
        for (std::size_t i = 0; i < _before.size(); ++i) {
            if (!keptBefore[i] && !_before[i].bounds.IsEmpty()) {
                damaged.push_back(_before[i].bounds);
            }
        }
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!keptNow[i] && !now[i].bounds.IsEmpty()) {
                damaged.push_back(now[i].bounds);
            }
        }
    }
    _before = std::move(now);
    // MatchAlike has sorted this frame's keys only if it ran. After a whole repaint _keysNow is
    // out of date, and the next call must sort those of _before itself.
    _hasSortedBefore = !isWhole;
    _background = background;
    _screen = screen;
    _isValid = true;
    return Cover(damaged, screen);
}

// Works like a patience diff. With A B C D before and A C B D now, all four are anchors, at places
// 0, 2, 1, 3 of the new frame. The longest rising run found is 0, 1, 3, so A, C and D are kept and
// B alone is damaged.
void FrameDamage::MatchAlike(const std::vector<Seen>& now, std::vector<bool>& keptBefore,
                             std::vector<bool>& keptNow) {
    const auto isAlike = [&](std::size_t before, std::size_t after) {
        return _before[before].key == now[after].key && !now[after].isOverWritten &&
               _before[before].bounds == now[after].bounds;
    };
    // Polygons found once in each frame anchor the match, along the longest run of them that
    // keeps its order. Keys are looked up in sorted copies, which a frame of hundreds of polygons
    // sorts faster than it would fill a hash table.
    const auto sortedKeys = [](const std::vector<Seen>& seen,
                               std::vector<std::pair<std::uint64_t, std::size_t>>& keys) {
        keys.clear();
        for (std::size_t i = 0; i < seen.size(); ++i) {
            keys.emplace_back(seen[i].key, i);
        }
        std::ranges::sort(keys);
    };
    // The last frame's keys were sorted as that frame's own.
    if (_hasSortedBefore) {
        std::swap(_keysBefore, _keysNow);
    } else {
        sortedKeys(_before, _keysBefore);
    }
    sortedKeys(now, _keysNow);
    const auto find = [](const std::vector<std::pair<std::uint64_t, std::size_t>>& keys,
                         std::uint64_t key) {
        return std::ranges::equal_range(keys, key, {},
                                        &std::pair<std::uint64_t, std::size_t>::first);
    };
    std::vector<std::pair<std::size_t, std::size_t>> anchors;
    for (std::size_t i = 0; i < _before.size(); ++i) {
        const auto before = find(_keysBefore, _before[i].key);
        const auto after = find(_keysNow, _before[i].key);
        if (before.size() == 1 && after.size() == 1 && isAlike(i, after.front().second)) {
            anchors.emplace_back(i, after.front().second);
        }
    }
    // An entry at n is the anchor that ends a rising run of n + 1 anchors at the lowest place in
    // the new frame so far. The anchors come in the old frame's order, so a run that rises in the
    // new one keeps both orders.
    std::vector<std::size_t> tails;
    std::vector<std::ptrdiff_t> previous(anchors.size(), -1);
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const auto place = std::ranges::lower_bound(
            tails, anchors[k].second, {}, [&](std::size_t t) { return anchors[t].second; });
        if (place != tails.begin()) {
            previous[k] = static_cast<std::ptrdiff_t>(*std::prev(place));
        }
        if (place == tails.end()) {
            tails.push_back(k);
        } else {
            *place = k;
        }
    }
    // Built from the last anchor back to the first, and read in reverse below. The pair past both
    // ends is no polygon; it lets the loop treat the stretch after the last anchor like the
    // others.
    std::vector<std::pair<std::size_t, std::size_t>> chain{{_before.size(), now.size()}};
    for (std::ptrdiff_t k = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); k >= 0;
         k = previous[k]) {
        chain.push_back(anchors[k]);
    }
    // Alike neighbours of an anchor, and of either end, join the match outwards from it.
    std::size_t i = 0;
    std::size_t j = 0;
    for (auto anchor = chain.rbegin(); anchor != chain.rend(); ++anchor) {
        const auto [endBefore, endNow] = *anchor;
        for (; i < endBefore && j < endNow && isAlike(i, j); ++i, ++j) {
            keptBefore[i] = keptNow[j] = true;
        }
        // Goes back from the anchor, stopping where the forward pass stopped, so no polygon is
        // paired twice. Polygons with repeated keys, which cannot be anchors, are matched by these
        // two passes.
        for (std::size_t k = endBefore, l = endNow; k > i && l > j && isAlike(k - 1, l - 1);
             --k, --l) {
            keptBefore[k - 1] = keptNow[l - 1] = true;
        }
        if (endBefore < _before.size()) {
            keptBefore[endBefore] = keptNow[endNow] = true;
        }
        i = endBefore + 1;
        j = endNow + 1;
    }
}

std::vector<Box> FrameDamage::Cover(const std::vector<Box>& damaged, const Box& screen) {
    // Rounded up, so that a screen 100 pixels wide gets 7 columns, the last reaching to 112. Tiles
    // count from pixel zero.
    const int columns = static_cast<int>(std::ceil(screen.max.x / kTile));
    const int rows = static_cast<int>(std::ceil(screen.max.y / kTile));
    std::vector<bool> tiles(static_cast<std::size_t>(columns * rows));
    for (const Box& box : damaged) {
        const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(box.min / float(kTile))), 0);
        const glm::ivec2 high =
            glm::min(glm::ivec2(glm::ceil(box.max / float(kTile))), glm::ivec2(columns, rows));
        for (int row = low.y; row < high.y; ++row) {
            std::fill_n(tiles.begin() + row * columns + low.x, std::max(high.x - low.x, 0), true);
        }
    }
    const auto isDamaged = [&](int column, int row) { return tiles[row * columns + column]; };
    const auto inPixels = [&](Box box) { return box.Intersection(screen); };

    // Runs of tiles along each row; a run just over one of the same width lengthens its box.
    std::vector<Box> boxes;
    std::vector<std::size_t> open;
    std::vector<std::size_t> stillOpen;
    for (int row = 0; row < rows; ++row) {
        stillOpen.clear();
        for (int column = 0; column < columns;) {
            if (!isDamaged(column, row)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && isDamaged(column, row)) {
                ++column;
            }
            const Vec2 low(start * kTile, row * kTile);
            const Vec2 high(column * kTile, (row + 1) * kTile);
            // The open boxes are those that reached the row above, so a match in width also
            // touches this run. Tiles 2 to 4 damaged in two rows running become one box, 32 to 80
            // across and 32 high.
            const auto below = std::ranges::find_if(open, [&](std::size_t b) {
                return boxes[b].min.x == low.x && boxes[b].max.x == high.x;
            });
            if (below != open.end()) {
                boxes[*below].max.y = high.y;
                stillOpen.push_back(*below);
            } else {
                stillOpen.push_back(boxes.size());
                boxes.push_back({low, high});
            }
        }
        std::swap(open, stillOpen);
    }
    // Each row now gives a single span from its first to its last damaged tile, undamaged ones
    // between included, and neighbouring rows merge. That paints more pixels in fewer boxes, still
    // apart because an undamaged row lies between any two.
    if (boxes.size() > kMostBoxes) {
        boxes.clear();
        for (int row = 0; row < rows; ++row) {
            int first = columns;
            int last = -1;
            for (int column = 0; column < columns; ++column) {
                if (isDamaged(column, row)) {
                    first = std::min(first, column);
                    last = column;
                }
            }
            if (last < 0) {
                continue;
            }
            const Box band{Vec2(first * kTile, row * kTile),
                           Vec2((last + 1) * kTile, (row + 1) * kTile)};
            if (!boxes.empty() && boxes.back().max.y == band.min.y) {
                boxes.back() = boxes.back().Union(band);
            } else {
                boxes.push_back(band);
            }
        }
    }
    // Cuts off what the last column and row of tiles reach past the screen.
    std::ranges::transform(boxes, boxes.begin(), inPixels);
    return boxes;
}

}  // namespace snug
