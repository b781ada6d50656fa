/*
 * Turns the tiles of one raster into textured polygons for a PolygonList. Lay goes through the
 * tiles that have a slot, LayPatch cuts a patch to the source and to the box that is kept, and
 * LayQuad cuts the wedge, moves the corners to the screen and picks the brush. Positions and
 * texture coordinates are cut together, so the picture stays put while its outline shrinks. Box
 * and wedge are in the target's coordinates, before `_toScreen`.
 */
#include "platform/gfx/render/raster_quads.h"

#include <array>

#include "platform/gfx/render/polygon_list.h"

namespace snug {
namespace {

// The light that is added to what is highlighted.
constexpr Color kHighlight{1, 0.95f, 0.7f, 0.24f};

// The part of a convex polygon that lies to the right of a line.
std::vector<RenderVertex> RightOf(std::span<const RenderVertex> corners, Vec2 point,
                                  Vec2 direction) {
    const auto side = [&](const RenderVertex& corner) {
        // Only the sign and the ratio of two sides count, so `direction` needs no unit length. For
        // (0, 1) this is the offset in x.
        return glm::dot(corner.position - point, Vec2(direction.y, -direction.x));
    };
    std::vector<RenderVertex> kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const RenderVertex& a = corners[i];
        const RenderVertex& b = corners[(i + 1) % corners.size()];
        if (side(a) >= 0) {
            kept.push_back(a);
        }
        // The signs differ, so the divisor is never zero: sides of 3 and -1 cut the edge at 3/4 of
        // its length.
        if ((side(a) >= 0) != (side(b) >= 0)) {
            const float share = side(a) / (side(a) - side(b));
            kept.push_back({Lerp(a.position, b.position, share), Lerp(a.uv, b.uv, share), a.color});
        }
    }
    return kept;
}

}  // namespace

Box MapBox(const Box& part, const Box& from, const Box& to) {
    const auto map = [&](Vec2 point) {
        const Vec2 share = (point - from.min) / from.Size();
        // Shares of 0 and 1 give the ends of `to` without rounding. `from` must have a size: 2 to
        // 4 of 0 to 8, laid over 100 to 200, gives 125 to 150.
        return to.min * (1.0f - share) + to.max * share;
    };
    return {map(part.min), map(part.max)};
}

void RasterQuads::Lay(const Box& source, const Box& target) const {
    if (source.IsEmpty() || target.IsEmpty()) {
        return;
    }
    // Turned, the joints between patches of unequal length could show.
    const bool isUpright = _toScreen.x.y == 0 && _toScreen.y.x == 0;
    for (const RasterTile& tile : _raster.Tiles()) {
        if (tile.slot) {
            const bool inPatches = isUpright && !tile.patches.empty();
            for (const RasterPatch& patch : inPatches ? tile.patches : std::span(&tile.ink, 1)) {
                LayPatch(*tile.slot, patch, source, target);
            }
        }
    }
}

void RasterQuads::LayPatch(const TextureSlot& slot, const RasterPatch& patch, const Box& source,
                           const Box& target) const {
    const Box part = patch.area.Intersection(source);
    if (part.IsEmpty()) {
        return;
    }
    const Box uv = MapBox(part, patch.area, patch.uv);
    const Box laid = MapBox(part, source, target);
    if (!_within) {
        LayQuad(slot, patch.isOpaque, uv, laid);
    } else if (const Box kept = laid.Intersection(*_within); !kept.IsEmpty()) {
        LayQuad(slot, patch.isOpaque, MapBox(kept, laid, uv), kept);
    }
}

void RasterQuads::LayQuad(const TextureSlot& slot, bool isOpaque, const Box& uv,
                          const Box& target) const {
    const Color& color = _paint.color;
    std::array<RenderVertex, 4> quad{{
        {target.min, uv.min, color},
        {{target.max.x, target.min.y}, {uv.max.x, uv.min.y}, color},
        {target.max, uv.max, color},
        {{target.min.x, target.max.y}, {uv.min.x, uv.max.y}, color},
    }};
    std::span<RenderVertex> corners = quad;
    std::vector<RenderVertex> cut;
    if (_wedge) {
        // Right of `from` and left of `to`, hence the minus: from (0, 1) to (1, 0) keeps x >= 0
        // and y >= 0. Nothing may be left.
        cut = RightOf(RightOf(quad, _wedge->apex, _wedge->from), _wedge->apex, -_wedge->to);
        corners = cut;
    }
    for (RenderVertex& corner : corners) {
        corner.position = _toScreen.Apply(corner.position);
    }

    // Small tiles on a texture share a brush, or they could not go out in one batch.
    const bool isLarge = slot.IsLarge();
    Brush brush{slot.Texture(), Brush::Blend::Over, !(isLarge && _isAligned)};
    // A paint that is see-through makes even an opaque patch blend.
    isOpaque = isOpaque && color.a >= 1;
    if (isLarge && isOpaque) {
        brush.blend = Brush::Blend::Replace;
    }
    _polygons.Add(brush, corners, isOpaque);

    // The corners are recoloured in place, so this has to follow the first Add.
    if (_paint.material == SpriteMaterial::Highlight) {
        for (RenderVertex& corner : corners) {
            corner.color = color * kHighlight;
        }
        brush.blend = Brush::Blend::Add;
        _polygons.Add(brush, corners);
    }
}

}  // namespace snug
