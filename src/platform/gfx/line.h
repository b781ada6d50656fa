#pragma once

#include <vector>

#include "platform/gfx/visual.h"

namespace snug {

// A line through some points, such as a fishing line.
class Line : public Visual {
public:
    std::vector<Vec2> points;
    // In units.
    float width = 0.15f;
    // Whether the points are in the world's space or in the object's own.
    bool worldSpace = true;

    void Draw(Painter& painter, const Affine& toScreen) override;
};

}  // namespace snug
