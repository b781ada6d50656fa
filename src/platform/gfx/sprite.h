#pragma once

#include "platform/gfx/drawing.h"
#include "platform/gfx/visual.h"

namespace snug {

// Shows a drawing in the world, with its pivot at the object.
class Sprite : public Visual {
public:
    // Without a drawing, a sprite that has a size is a plain box of its colour.
    Drawing drawing;
    bool flipX = false;
    bool flipY = false;
    // For a letter or a sign: it reads the right way round even when its object is mirrored.
    bool readable = false;
    // In units. If set, the drawing fills a box of this size, in which the pivot keeps its relative
    // place: stretched (by nine slices if it has them), or repeated if `tiled`. A side of 0 keeps
    // its own length.
    Vec2 size{};
    bool tiled = false;
    // Slides the pattern left and down within the sprite, in repeats: a scrolling texture.
    Vec2 textureOffset{};

    // The box that it covers, in its object's own space and in the world.
    Box LocalBounds() const;
    Box WorldBounds() const;

    void Draw(Painter& painter, const Affine& toScreen) override;

private:
    Affine Flip() const;
    Box ArtBox() const;
};

}  // namespace snug
