#pragma once

#include <span>

#include "platform/gfx/painter.h"
#include "platform/gfx/render/raster.h"

namespace snug {

class PolygonList;

// Lays parts of one raster on the screen, in one paint.
class RasterQuads {
public:
    // `toScreen` places the boxes that parts are laid on.
    RasterQuads(PolygonList& polygons, const Raster& raster, const Affine& toScreen,
                const Paint& paint)
        : _polygons(polygons), _raster(raster), _toScreen(toScreen), _paint(paint) {}

    // Promises that texels will fall exactly on pixels.
    void SetAligned() { _isAligned = true; }
    // Leaves out what is outside a box, or outside a wedge of at most half a turn, which runs
    // clockwise from one direction to the other.
    void KeepWithin(const Box& box) { _within = box; }
    void KeepWedge(Vec2 apex, Vec2 from, Vec2 to) { _wedge = Wedge{apex, from, to}; }

    // Stretches `source`, in px of art, over `target`.
    void Lay(const Box& source, const Box& target) const;

private:
    struct Wedge {
        Vec2 apex;
        Vec2 from;
        Vec2 to;
    };

    void LayPatch(const TextureSlot& slot, const RasterPatch& patch, const Box& source,
                  const Box& target) const;
    void LayQuad(const TextureSlot& slot, bool isOpaque, const Box& uv, const Box& target) const;

    PolygonList& _polygons;
    const Raster& _raster;
    Affine _toScreen;
    Paint _paint;
    bool _isAligned = false;
    std::optional<Box> _within;
    std::optional<Wedge> _wedge;
};

// Where `part` goes when `from` is stretched over `to`. Edges that they share stay exact.
Box MapBox(const Box& part, const Box& from, const Box& to);

}  // namespace snug
