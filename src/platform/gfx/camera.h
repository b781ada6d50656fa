#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace snug {

// The orthographic view of the world, centred on its object. Screen points are pixels and viewport
// points run from 0 to 1, both from the lower left corner.
class Camera : public Component {
public:
    // Half the view's height, in units.
    float orthographicSize = 27;
    // If set, the view grows on a narrow screen until it is at least twice this wide.
    float minHalfWidth = 0;
    Color background{1, 0.965f, 0.89f, 1};

    // The active camera that was enabled last; none if there is none.
    static Ref<Camera> Main();

    // The screen's width over its height.
    float Aspect() const;
    // Half the view's width and height, and the part of the world that it shows, in units.
    Vec2 HalfSize() const;
    Box View() const;
    float PixelsPerUnit() const;

    Vec2 ScreenToWorld(Vec2 point) const;
    Vec2 WorldToScreen(Vec2 point) const;
    Vec2 ViewportToWorld(Vec2 point) const;
    Vec2 WorldToViewport(Vec2 point) const;
    Affine ToScreen() const;
};

}  // namespace snug
