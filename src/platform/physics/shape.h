#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <variant>

#include "platform/core/math.h"

namespace snug {

class Collider;

inline b2Vec2 ToBox2D(Vec2 point) {
    return {point.x, point.y};
}

// A collider's outline after a transform. Internal to the physics.
class Shape {
public:
    Shape() = default;
    Shape(const Collider& collider, const Affine& transform);

    // Null when the transform has squashed it to nothing.
    const b2Shape* Get() const;
    const Box& Bounds() const { return _bounds; }
    bool Contains(Vec2 point) const;
    bool Overlaps(const Shape& other) const;

private:
    // An upright box's polygon is made from its bounds when it is first asked for: most are
    // placed again many times for each time that they meet a shape of another kind.
    mutable std::variant<std::monostate, b2CircleShape, b2PolygonShape> _shape;
    Box _bounds;
    // Most shapes are upright boxes, for which the bounds say it all.
    bool _isUprightBox = false;
};

}  // namespace snug
