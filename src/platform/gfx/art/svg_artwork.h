#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/art/artwork.h"
#include "platform/gfx/art/drawing_recipe.h"
#include "platform/gfx/drawing.h"

namespace snug {

// A drawing from an SVG file, rendered by librsvg. Its boxes may be measured on any thread, once.
class SvgArtwork : public Artwork {
public:
    // Throws if an attribute that places it is malformed.
    SvgArtwork(std::string path, DrawingRecipe recipe);

    const std::string& Path() const { return _path; }
    const std::optional<Slices>& Borders() const { return _borders; }
    // The piece if it has that attribute, or else the root.
    const SvgElement& HolderOf(std::string_view attribute) const;
    Vec2 FromCanvas(Vec2 point) const;
    Box FromCanvas(const SvgRect& rect) const;

    Box Extent() const override;
    Box Bounds() const override;
    std::optional<Vec2> GridPoint() const override;
    const void* Family() const override { return _recipe.source.get(); }
    void Render(const Box& part, Bitmap& bitmap) const override;

    // Whether finding its boxes takes renderings, which a worker can do ahead of need.
    bool NeedsMeasuring() const { return !_isFramed; }
    // Finds both boxes, unless another thread has; one that has begun is waited for.
    void Measure() const;

private:
    SvgRect MeasurePiece() const;

    std::string _path;
    DrawingRecipe _recipe;
    std::vector<const SvgElement*> _pieces;
    Vec2 _pivot;
    bool _isFramed = false;
    std::optional<Slices> _borders;
    mutable std::once_flag _extentFound;
    mutable std::once_flag _boundsFound;
    // Set once each box is found: a frame asks for the boxes of every drawing that it passes, and
    // a call through the once flag costs that many times more than reading these.
    mutable std::atomic<bool> _hasExtent = false;
    mutable std::atomic<bool> _hasBounds = false;
    mutable Box _extent;
    mutable Box _bounds;
};

}  // namespace snug
