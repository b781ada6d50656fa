#pragma once

#include "platform/core/object.h"

namespace snug {

// On a camera: the player drags the world along, and it glides on after the release. It moves the
// camera in `OnFrame`, so whatever keeps the view in bounds should do that in `OnAfterFrame`.
class DragToPan : public Component {
public:
    // Set while something else steers the camera, such as a carried pet. A press during which it
    // was set never pans.
    bool isClaimed = false;
    // How quickly a glide dies away, per second.
    float friction = 5;

    void OnFrame() override;

private:
    void Follow();
    void Glide();
    void Move(Vec2 step);

    bool _isGripped = false;
    Vec2 _grip{0};
    Vec2 _velocity{0};
};

}  // namespace snug
