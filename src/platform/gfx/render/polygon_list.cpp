#include "platform/gfx/render/polygon_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// As std::lerp, which gives one of two equal numbers back exactly between them, but without its
// checks where they are equal, as the channels of most corners' colours are.
float Between(float from, float to, float share) {
    return std::bit_cast<std::uint32_t>(from) == std::bit_cast<std::uint32_t>(to)
               ? from
               : std::lerp(from, to, share);
}

}  // namespace

Box BoundsOf(std::span<const RenderVertex> corners) {
    Box bounds{corners[0].position, corners[0].position};
    for (const RenderVertex& corner : corners) {
        bounds = bounds.Union({corner.position, corner.position});
    }
    return bounds;
}

void ClipPolygon(std::span<const RenderVertex> corners, const Box& box,
                 std::vector<RenderVertex>& clipped) {
    thread_local std::vector<RenderVertex> kept;
    clipped.assign(corners.begin(), corners.end());
    // By each side of the box in turn.
    for (int side = 0; side < 4 && !clipped.empty(); ++side) {
        const int axis = side % 2;
        const bool keepsAbove = side < 2;
        const float edge = keepsAbove ? box.min[axis] : box.max[axis];
        const auto inside = [&](const RenderVertex& corner) {
            return keepsAbove ? corner.position[axis] >= edge : corner.position[axis] <= edge;
        };
        // Most pieces cross one or two sides of a box at most: by the others, all is kept.
        if (std::ranges::all_of(clipped, inside)) {
            continue;
        }
        kept.clear();
        for (std::size_t i = 0; i < clipped.size(); ++i) {
            const RenderVertex& from = clipped[i];
            const RenderVertex& to = clipped[(i + 1) % clipped.size()];
            if (inside(from)) {
                kept.push_back(from);
            }
            if (inside(from) != inside(to)) {
                const float share =
                    (edge - from.position[axis]) / (to.position[axis] - from.position[axis]);
                RenderVertex cut{glm::mix(from.position, to.position, share),
                                 glm::mix(from.uv, to.uv, share),
                                 {Between(from.color.r, to.color.r, share),
                                  Between(from.color.g, to.color.g, share),
                                  Between(from.color.b, to.color.b, share),
                                  Between(from.color.a, to.color.a, share)}};
                // Exactly on the edge, whatever the rounding.
                cut.position[axis] = edge;
                kept.push_back(cut);
            }
        }
        clipped.swap(kept);
    }
    if (clipped.size() < 3) {
        clipped.clear();
    }
}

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
    for (auto polygon = _polygons.rbegin(); polygon != _polygons.rend(); ++polygon) {
        const Box seen = polygon->bounds.Intersection(polygon->clip.value_or(screen));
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
    std::ranges::reverse(kept);
    _polygons.swap(kept);
}

PolygonList::Polygon PolygonList::PartOf(const Polygon& rectangle, const Box& part) {
    const RenderVertex from = _corners[rectangle.firstCorner];
    const RenderVertex to = _corners[rectangle.firstCorner + 2];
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
