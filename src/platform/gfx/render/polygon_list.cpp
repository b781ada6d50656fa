#include "platform/gfx/render/polygon_list.h"

#include <array>

namespace snug {
namespace {

// Below this many pixels, cutting costs more than filling.
constexpr float kLeastCut = 40 * 40;
constexpr float kRoundingError = 0.01f;

float AreaOf(const Box& box) {
    return box.IsEmpty() ? 0 : box.Size().x * box.Size().y;
}

Box BoundsOf(std::span<const RenderVertex> corners) {
    Box bounds{corners[0].position, corners[0].position};
    for (const RenderVertex& corner : corners) {
        bounds = bounds.Union({corner.position, corner.position});
    }
    return bounds;
}

bool IsPlainUprightRectangle(std::span<const RenderVertex> c) {
    return c.size() == 4 && c[0].position.y == c[1].position.y &&
           c[1].position.x == c[2].position.x && c[2].position.y == c[3].position.y &&
           c[3].position.x == c[0].position.x && c[0].color == c[2].color;
}

// Replaces each part that `cover` hides enough of by what is left of it.
void CutAway(std::vector<Box>& parts, const Box& cover) {
    for (std::size_t i = parts.size(); i-- > 0;) {
        const Box part = parts[i];
        const Box hole = part.Intersection(cover);
        if (AreaOf(hole) < std::min(kLeastCut, AreaOf(part))) {
            continue;
        }
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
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

}  // namespace

float AreaWithin(std::span<const RenderVertex> corners, const Box& box) {
    // Each side of the box cuts off at most one corner's worth, so the points fit in place.
    constexpr std::size_t kMostCorners = 32;
    if (corners.size() + 4 > kMostCorners) {
        return AreaOf(BoundsOf(corners).Intersection(box));
    }
    std::array<Vec2, kMostCorners> points{};
    std::array<Vec2, kMostCorners> kept{};
    std::size_t count = 0;
    for (const RenderVertex& corner : corners) {
        points[count++] = corner.position;
    }
    // Cut by each side of the box in turn, then take the shoelace of what is left.
    for (int side = 0; side < 4 && count > 0; ++side) {
        const int axis = side % 2;
        const bool keepsAbove = side < 2;
        const float edge = keepsAbove ? box.min[axis] : box.max[axis];
        const auto inside = [&](Vec2 p) { return keepsAbove ? p[axis] >= edge : p[axis] <= edge; };
        std::size_t keptCount = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 from = points[i];
            const Vec2 to = points[(i + 1) % count];
            if (inside(from)) {
                kept[keptCount++] = from;
            }
            if (inside(from) != inside(to)) {
                kept[keptCount++] =
                    from + (to - from) * ((edge - from[axis]) / (to[axis] - from[axis]));
            }
        }
        points = kept;
        count = keptCount;
    }
    float twiceArea = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % count];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return std::abs(twiceArea) / 2;
}

void PolygonList::Reset() {
    _polygons.clear();
    _corners.clear();
    _clip.reset();
}

void PolygonList::SetClip(const std::optional<Box>& box) {
    _clip = box ? std::optional(Box{glm::round(box->min), glm::round(box->max)}) : std::nullopt;
}

void PolygonList::Add(const Brush& brush, std::span<const RenderVertex> corners, bool isOpaque) {
    if (corners.size() >= 3) {
        _polygons.push_back({brush, _clip, isOpaque, _corners.size(), corners.size()});
        _corners.insert(_corners.end(), corners.begin(), corners.end());
    }
}

void PolygonList::RemoveHidden(const Box& screen) {
    std::vector<Polygon> kept;
    kept.reserve(_polygons.size());
    std::vector<Box> covers;
    std::vector<Box> parts;
    for (auto polygon = _polygons.rbegin(); polygon != _polygons.rend(); ++polygon) {
        const Box seen = BoundsOf(CornersOf(*polygon)).Intersection(polygon->clip.value_or(screen));
        if (seen.IsEmpty()) {
            continue;
        }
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
        if (polygon->isOpaque && !parts.empty()) {
            covers.push_back(
                {glm::ceil(seen.min - kRoundingError), glm::floor(seen.max + kRoundingError)});
        }
    }
    _polygons.assign(kept.rbegin(), kept.rend());
}

PolygonList::Polygon PolygonList::PartOf(const Polygon& rectangle, const Box& part) {
    const RenderVertex from = _corners[rectangle.firstCorner];
    const RenderVertex to = _corners[rectangle.firstCorner + 2];
    const Vec2 uvPerPixel = (to.uv - from.uv) / (to.position - from.position);
    Polygon cut = rectangle;
    cut.firstCorner = _corners.size();
    for (const Vec2 point :
         {part.min, Vec2(part.max.x, part.min.y), part.max, Vec2(part.min.x, part.max.y)}) {
        _corners.push_back({point, from.uv + (point - from.position) * uvPerPixel, from.color});
    }
    return cut;
}

}  // namespace snug
