#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace snug {

// The orthographic view of the world, centred on its object. Screen points are pixels and viewport
// points run from 0 to 1, both from the lower left corner.
class Camera : public Component {
public:
    static constexpr Color kDefaultBackground = Color::Hex(0xFFF6E3);

    // Half the view's height, in units.
    float orthographicSize = 27;
    // If set, the view grows on a narrow screen until it is at least twice this wide.
    float minHalfWidth = 0;
    Color background = kDefaultBackground;

    // The active camera that was shown last; none if there is none.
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
    // For painting: it moves the world by whole pixels, which keeps still things crisp.
    Affine ToScreen() const;

    void OnCreated() override;
    void OnShown() override;
};

}  // namespace snug
