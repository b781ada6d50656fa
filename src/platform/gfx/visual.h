#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/gfx/drawn.h"
#include "platform/gfx/painter.h"

namespace snug {

// The base of everything that is seen in the world. The world is painted from the largest z to the
// smallest. At one z, rigs and the scene's root objects come whole, in tree order; `order` sorts
// within each of them.
class Visual : public Graphic {
public:
    static constexpr std::uint8_t kClassKind = AsKind(Drawn::Visual);

    int order = 0;
    SpriteMaterial material = SpriteMaterial::Normal;
    // For a rig's piece, how many objects up the rig's holder is; otherwise 0.
    int rigDepth = 0;

    // `toScreen` takes the object's own space, in units, to screen pixels.
    virtual void Draw(Painter& painter, const Affine& toScreen) = 0;

protected:
    // Its colour and material. It keeps to whole pixels only while it stands still.
    Paint OwnPaint();
    // The same transform for lengths in px of art.
    static Affine FromArt(const Affine& toScreen);

private:
    std::optional<Affine> _lastPlace;
    // The count of placement changes when it was last found.
    std::uint64_t _placedAt = 0;
};

// Paints the visuals at and below `root`, sorted as in the world; `toScreen` places the root's own
// space. This is how an overlay shows a rig.
void DrawVisuals(Painter& painter, Object& root, const Affine& toScreen);

// Gives every visual at and below `root`, hidden ones too, a material.
void SetMaterialBelow(Object& root, SpriteMaterial material);

}  // namespace snug
