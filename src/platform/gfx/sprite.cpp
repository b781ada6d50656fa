/*
 * Measures and paints a sprite in pixels of art, leaving the change to units to FromArt. Bounds
 * and painting share one box and one flip, so a change to either moves both.
 */
#include "platform/gfx/sprite.h"

#include "platform/core/registry.h"
#include "platform/gfx/art/artwork.h"

namespace snug {

SNUG_COMPONENT(Sprite, Visual,
               SNUG_FIELDS(drawing, flipX, flipY, readable, size, tiled, textureOffset));

Affine Sprite::Flip() const {
    return Affine::From({0, 0}, 0, {flipX ? -1 : 1, flipY ? -1 : 1});
}

Box Sprite::ArtBox() const {
    const Box own = drawing.Bounds();
    if (size == Vec2(0)) {
        return own;
    }
    if (own.IsEmpty()) {
        // With no art to stretch, the box is centred on the object.
        return Box::Around({0, 0}, size * kPixelsPerUnit);
    }
    // A side that is left at 0 keeps the drawing's own length.
    Vec2 stretch = size * kPixelsPerUnit / own.Size();
    stretch = {size.x == 0 ? 1 : stretch.x, size.y == 0 ? 1 : stretch.y};
    // Scaling about the pivot, at 0, keeps its share of the box: with a stretch of 2, a side from
    // -30 to 70 becomes -60 to 140, the pivot still 30% along.
    return {own.min * stretch, own.max * stretch};
}

Box Sprite::LocalBounds() const {
    return FromArt(Flip()).Apply(ArtBox());
}

Box Sprite::WorldBounds() const {
    return Owner().WorldTransform().Apply(LocalBounds());
}

void Sprite::Draw(Painter& painter, const Affine& toScreen) {
    Affine artToScreen = FromArt(flipX || flipY ? toScreen * Flip() : toScreen);
    // Tested after the flip is applied, so it undoes `flipX` as well as an object's mirroring.
    if (readable && artToScreen.x.x < 0) {
        artToScreen.x = -artToScreen.x;
    }
    if (!drawing) {
        painter.Fill(artToScreen, ArtBox(), ShownColor());
    } else if (tiled || textureOffset != Vec2(0)) {
        // A texture offset alone leads here too, even where `tiled` is false.
        painter.DrawTiled(drawing, artToScreen, ArtBox(), textureOffset, OwnPaint());
    } else if (size != Vec2(0)) {
        painter.Draw(drawing, artToScreen, ArtBox(), OwnPaint());
    } else if (painter.Sees(artToScreen, drawing.Source()->Extent())) {
        // Only what is seen takes its paint, which notes where it stands.
        painter.DrawSeen(drawing, artToScreen, OwnPaint());
    }
}

}  // namespace snug
