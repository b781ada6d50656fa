#include "platform/gfx/visual.h"

#include "platform/core/registry.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/render/draw_list.h"

namespace snug {

SNUG_COMPONENT(Visual, Graphic, SNUG_FIELDS(order, material, rigDepth));
SNUG_COMPONENT(Overlay, Component, SNUG_FIELDS(order));

Paint Visual::OwnPaint() {
    // Only a move of it or of an object above it can change its place, which would otherwise cost
    // every visual its whole chain of transforms, turns and all, in every frame. A change of depth
    // alone, as a walking pet's at every frame, leaves the place as it was.
    const bool mayHaveMoved = !_lastPlace || Owner().HasMovedFlatSince(_placedAt);
    const Affine place = mayHaveMoved ? Owner().WorldTransform() : *_lastPlace;
    const Affine last = _lastPlace.value_or(place);
    const bool isStill =
        last.origin == place.origin && last.y == place.y && glm::abs(last.x) == glm::abs(place.x);
    _lastPlace = place;
    _placedAt = Object::PlacementChanges();
    return {ShownColor(), material, isStill};
}

Affine Visual::FromArt(const Affine& toScreen) {
    return {toScreen.x / kPixelsPerUnit, toScreen.y / kPixelsPerUnit, toScreen.origin};
}

void DrawVisuals(Painter& painter, Object& root, const Affine& toScreen) {
    DrawList list(painter.IsRehearsal() ? Search::All : Search::Active);
    list.Add(root, toScreen);
    list.Draw(painter);
}

void SetMaterialBelow(Object& root, SpriteMaterial material) {
    for (const Ref<Visual>& visual : root.GetAllInChildren<Visual>()) {
        visual->material = material;
    }
}

}  // namespace snug
