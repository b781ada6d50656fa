#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/gfx/overlay.h"

namespace snug {

// The root of a tree of interface objects, which it lays out and paints in tree order. Its object
// stays at the origin, and `order` sorts it among the other canvases.
//
// All canvases share one space: pixels of a 1920 x 1080 screen, from the centre, y up. On a screen
// of another shape that space is wider or taller, never smaller. The `Position()` of an interface
// object is a point of it.
class Canvas : public Overlay {
public:
    static constexpr Vec2 kReferenceSize{1920, 1080};

    static Vec2 Size();
    // Screen pixels to one of the canvas.
    static float Scale();
    static Affine ToScreen();
    static Vec2 ToScreen(Vec2 point);
    static Vec2 FromScreen(Vec2 point);
    // Through the main camera.
    static Vec2 ToWorld(Vec2 point);
    static Vec2 FromWorld(Vec2 point);

    // The active ones, from back to front.
    static std::vector<Ref<Canvas>> All();
    // Layout follows each frame's `OnAfterFrame` and leaves out what is scrolled out of sight. This
    // lays out everything at once, for a caller that needs a new object's place or size.
    static void LayOutNow();

    void OnCreated() override;
    void Draw(Painter& painter) override;
};

}  // namespace snug
