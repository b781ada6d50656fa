/*
 * Clips convex polygons to boxes and gathers one frame's polygons, leaving out what nearer opaque
 * rectangles hide. Add appends corners to one shared array, into which polygons point by index, so
 * the array may grow. RemoveHidden belongs after the frame's last Add, since it builds the covers
 * and the new list from what is there. Its cut pieces get fresh corners at the array's end, which
 * can make spans taken earlier from CornersOf stale.
 */
#include "platform/gfx/render/polygon_list.h"

#include <algorithm>
#include <cmath>

namespace snug {
namespace {

// Below this many pixels, cutting costs more than filling.
constexpr float kLeastCut = 40 * 40;
constexpr float kRoundingError = 0.01f;

float AreaOf(const Box& box) {
    return box.IsEmpty() ? 0 : box.Size().x * box.Size().y;
}

bool IsPlainUprightRectangle(std::span<const RenderVertex> c) {
    return c.size() == 4 && c[0].position.y == c[1].position.y &&
           c[1].position.x == c[2].position.x && c[2].position.y == c[3].position.y &&
           c[3].position.x == c[0].position.x && c[0].color == c[2].color;
}

// Replaces each part that `cover` hides enough of by what is left of it.
void CutAway(std::vector<Box>& parts, const Box& cover) {
    // Backwards, because the erase then shifts only parts already visited, and the pieces pushed
    // at the end lie outside this cover and need no visit.
    for (std::size_t i = parts.size(); i-- > 0;) {
        const Box part = parts[i];
        const Box hole = part.Intersection(cover);
        // A part smaller than 1600 pixels is cut only when wholly hidden, a larger one once the
        // hole reaches 1600.
        if (AreaOf(hole) < std::min(kLeastCut, AreaOf(part))) {
            continue;
        }
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
        // Full-width strips below and above the hole, then the pieces beside it. A part of 0 to
        // 100 each way, with a hole of x 50 to 100 and y 20 to 60, leaves 2000, 4000 and 2000
        // pixels; the right piece has no width and is dropped.
        for (const Box& rest :
             {Box{part.min, {part.max.x, hole.min.y}}, Box{{part.min.x, hole.max.y}, part.max},
              Box{{part.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
              Box{{hole.max.x, hole.min.y}, {part.max.x, hole.max.y}}}) {
            if (std::min(rest.Size().x, rest.Size().y) > kRoundingError) {
                parts.push_back(rest);
            }
        }
    }
}

// Whether a corner lies on the inner side of one side of a box, or on it.
bool IsWithinSide(const RenderVertex& corner, const Box& box, int side) {
    const int axis = side % 2;
    return side < 2 ? corner.position[axis] >= box.min[axis]
                    : corner.position[axis] <= box.max[axis];
}

}  // namespace

// Needs at least one corner, as the first one starts the box.
Box BoundsOf(std::span<const RenderVertex> corners) {
    Box bounds{corners[0].position, corners[0].position};
    for (const RenderVertex& corner : corners) {
        bounds = bounds.Union({corner.position, corner.position});
    }
    return bounds;
}

// `kept` must not be the list that `corners` views, since it is emptied first.
void CutBySide(std::span<const RenderVertex> corners, const Box& box, int side,
               std::vector<RenderVertex>& kept) {
    const int axis = side % 2;
    const float edge = side < 2 ? box.min[axis] : box.max[axis];
    kept.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const RenderVertex& from = corners[i];
        const RenderVertex& to = corners[(i + 1) % corners.size()];
        const bool isFromWithin = IsWithinSide(from, box, side);
        if (isFromWithin) {
            kept.push_back(from);
        }
        if (isFromWithin != IsWithinSide(to, box, side)) {
            // The two ends fall on different sides of the edge, so the divisor is not zero. From x
            // 4 to 16 with the edge at 10, the share is 6 / 12 = 0.5.
            const float share =
                (edge - from.position[axis]) / (to.position[axis] - from.position[axis]);
            // std::lerp gives a channel that both corners share back as it is.
            RenderVertex cut{glm::mix(from.position, to.position, share),
                             glm::mix(from.uv, to.uv, share),
                             {std::lerp(from.color.r, to.color.r, share),
                              std::lerp(from.color.g, to.color.g, share),
                              std::lerp(from.color.b, to.color.b, share),
                              std::lerp(from.color.a, to.color.a, share)}};
            // Exactly on the edge, whatever the rounding.
            cut.position[axis] = edge;
            kept.push_back(cut);
        }
    }
}

void ClipPolygon(std::span<const RenderVertex> corners, const Box& box,
                 std::vector<RenderVertex>& clipped) {
    thread_local std::vector<RenderVertex> kept;
    clipped.assign(corners.begin(), corners.end());
    // By each side of the box in turn; most pieces cross one or two of them at most, and by the
    // others all is kept.
    for (int side = 0; side < 4 && !clipped.empty(); ++side) {
        if (std::ranges::all_of(clipped, [&](const RenderVertex& corner) {
                return IsWithinSide(corner, box, side);
            })) {
            continue;
        }
        CutBySide(clipped, box, side, kept);
        clipped.swap(kept);
    }
    if (clipped.size() < 3) {
        clipped.clear();
    }
}

// Sums cross products around the outline, whose sign tells only the winding. A square of side 2 at
// the origin sums to 8, giving 4.
float PolygonArea(std::span<const RenderVertex> corners) {
    float twiceArea = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i].position;
        const Vec2 b = corners[(i + 1) % corners.size()].position;
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return std::abs(twiceArea) / 2;
}

std::vector<Box> Uncovered(const Box& box, std::span<const Box> covers) {
    std::vector<Box> parts{box};
    for (const Box& cover : covers) {
        if (cover.Overlaps(box)) {
            CutAway(parts, cover);
        }
    }
    return parts;
}

void PolygonList::Reset() {
    _polygons.clear();
    _corners.clear();
    _clip.reset();
    _covers.clear();
}

void PolygonList::SetClip(const std::optional<Box>& box) {
    _clip = box ? std::optional(Box{glm::round(box->min), glm::round(box->max)}) : std::nullopt;
}

void PolygonList::Add(const Brush& brush, std::span<const RenderVertex> corners, bool isOpaque) {
    if (corners.size() >= 3) {
        _polygons.push_back(
            {brush, _clip, isOpaque, _corners.size(), corners.size(), BoundsOf(corners)});
        _corners.insert(_corners.end(), corners.begin(), corners.end());
    }
}

void PolygonList::RemoveHidden(const Box& screen) {
    std::vector<Polygon>& kept = _kept;
    kept.clear();
    std::vector<Box>& covers = _covers;
    covers.clear();
    std::vector<Box> parts;
    // From front to back, so that at each polygon `covers` holds only opaque rectangles nearer to
    // the viewer.
    for (auto polygon = _polygons.rbegin(); polygon != _polygons.rend(); ++polygon) {
        const Box seen = polygon->bounds.Intersection(polygon->clip.value_or(screen));
        if (seen.IsEmpty()) {
            continue;
        }
        // Small polygons and other shapes stay whole, and hide nothing even when opaque.
        if (AreaOf(seen) < kLeastCut || !IsPlainUprightRectangle(CornersOf(*polygon))) {
            kept.push_back(*polygon);
            continue;
        }
        parts.assign(1, seen);
        for (const Box& cover : covers) {
            if (cover.Overlaps(seen)) {
                CutAway(parts, cover);
            }
        }
        for (const Box& part : parts) {
            kept.push_back(PartOf(*polygon, part));
        }
        // Only pixels that are filled whole may count as covered: edges at 10.4 and 50.6 give 11
        // to 50, while 10.005 still gives 10. A rectangle with no part left lies under covers
        // already listed.
        if (polygon->isOpaque && !parts.empty()) {
            covers.push_back(
                {glm::ceil(seen.min - kRoundingError), glm::floor(seen.max + kRoundingError)});
        }
    }
    // Back to front again, for painting. The swap leaves the old list's room in `_kept` for the
    // next call.
    std::ranges::reverse(kept);
    _polygons.swap(kept);
}

PolygonList::Polygon PolygonList::PartOf(const Polygon& rectangle, const Box& part) {
    // Copies, not references, because the push_back below can move the array.
    const RenderVertex from = _corners[rectangle.firstCorner];
    const RenderVertex to = _corners[rectangle.firstCorner + 2];
    // Neither side is zero, since RemoveHidden passes only rectangles with at least 1600 pixels in
    // sight. With u 0 to 1 over x 0 to 200 the step is 0.005, so a part from x 50 starts at u
    // 0.25.
    const Vec2 uvPerPixel = (to.uv - from.uv) / (to.position - from.position);
    Polygon cut = rectangle;
    cut.firstCorner = _corners.size();
    cut.bounds = part;
    for (const Vec2 point :
         {part.min, Vec2(part.max.x, part.min.y), part.max, Vec2(part.min.x, part.max.y)}) {
        _corners.push_back({point, from.uv + (point - from.position) * uvPerPixel, from.color});
    }
    return cut;
}

}  // namespace snug
