#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"

struct SDL_Texture;

namespace snug {

// A corner of a polygon: screen pixels with y up, and 0 to 1 across the texture.
struct RenderVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// How polygons are laid on the screen. Neighbours with the same brush go out in one batch.
struct Brush {
    enum class Blend { Over, Replace, Add };

    // None paints the corners' colours alone.
    SDL_Texture* texture = nullptr;
    Blend blend = Blend::Over;
    // Off where texels fall exactly on pixels, which spares a software rasteriser the filtering.
    bool smooth = true;

    bool operator==(const Brush&) const = default;
};

// The least upright box about a polygon's corners.
Box BoundsOf(std::span<const RenderVertex> corners);
// What of a convex polygon lies on the inner side of one side of a box, or on it: sides 0 and 1
// are the box's least x and y, 2 and 3 its greatest. A corner made there lies exactly on the side,
// its texture and colour carried along.
void CutBySide(std::span<const RenderVertex> corners, const Box& box, int side,
               std::vector<RenderVertex>& kept);
// What of a convex polygon falls within a box, its corners' textures and colours carried along.
// Empty when nothing does.
void ClipPolygon(std::span<const RenderVertex> corners, const Box& box,
                 std::vector<RenderVertex>& clipped);
// The area of a polygon in pixels.
float PolygonArea(std::span<const RenderVertex> corners);
// What of a box the covers leave, in boxes apart from each other. Covers of little of it are
// passed over, as cutting around them costs more than filling.
std::vector<Box> Uncovered(const Box& box, std::span<const Box> covers);

// One frame's convex polygons, from back to front.
class PolygonList {
public:
    struct Polygon {
        Brush brush;
        // In whole pixels.
        std::optional<Box> clip;
        // Nothing behind it shows through.
        bool isOpaque;
        std::size_t firstCorner;
        std::size_t cornerCount;
        // About the corners, without the clip.
        Box bounds;
    };

    void Reset();
    // Confines the polygons that are added from now on.
    void SetClip(const std::optional<Box>& box);
    void Add(const Brush& brush, std::span<const RenderVertex> corners, bool isOpaque = false);

    // Cuts away what lies behind large, upright, opaque rectangles, such as the garden behind the
    // house's wall. The picture stays the same, but a slow device has far fewer pixels to fill.
    void RemoveHidden(const Box& screen);

    const std::vector<Polygon>& Polygons() const { return _polygons; }
    // Boxes of whole pixels that RemoveHidden found opaque polygons to cover: nothing needs
    // painting under them.
    const std::vector<Box>& Covers() const { return _covers; }
    std::span<const RenderVertex> CornersOf(const Polygon& polygon) const {
        return std::span(_corners).subspan(polygon.firstCorner, polygon.cornerCount);
    }

private:
    // A copy of an upright rectangle, cut down to `part` of the screen.
    Polygon PartOf(const Polygon& rectangle, const Box& part);

    std::vector<Polygon> _polygons;
    std::vector<RenderVertex> _corners;
    std::optional<Box> _clip;
    std::vector<Box> _covers;
    // RemoveHidden's room, kept from frame to frame.
    std::vector<Polygon> _kept;
};

}  // namespace snug
