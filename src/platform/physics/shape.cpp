/*
 * Turns a collider's radius or corners, with a transform applied, into bounds and a Box2D shape,
 * and answers point and overlap queries on them. The constructor sorts out circles, upright boxes,
 * other polygons and outlines too thin to use. Upright boxes get by on their bounds until `Get` is
 * asked for a polygon, and a thin outline keeps its bounds but has no shape, so it contains and
 * overlaps nothing.
 */
#include "platform/physics/shape.h"

#include <box2d/b2_collision.h>

#include <span>

#include "platform/physics/collider.h"

namespace snug {
namespace {

// Box2D asserts on polygons whose corners all but coincide.
constexpr float kLeastArea = 0.01f;
constexpr float kLeastWidth = 0.02f;

// The transform is already in the points, so Box2D must not apply another.
const b2Transform kIdentity({0, 0}, b2Rot(0));

// Sums a fan of triangles from the first corner, then takes area over diagonal as the width. A 2
// by 0.015 box has area enough at 0.03, but fails with a width of about 0.015. Fewer than three
// corners give no area, and the division is never reached.
bool IsSubstantial(std::span<const Vec2> corners, const Box& bounds) {
    float area = 0;
    for (size_t i = 2; i < corners.size(); ++i) {
        const Affine triangle{corners[i - 1] - corners[0], corners[i] - corners[0]};
        area += std::abs(triangle.Determinant()) / 2;
    }
    return area > kLeastArea && area / glm::length(bounds.Size()) > kLeastWidth;
}

}  // namespace

Shape::Shape(const Collider& collider, const Affine& transform) {
    const Vec2 centre = transform.Apply(collider.offset);
    _bounds = {centre, centre};
    if (const float radius = collider.Radius(); radius > 0) {
        const Vec2 scale = transform.Scale();
        b2CircleShape& circle = _shape.emplace<b2CircleShape>();
        circle.m_p = ToBox2D(centre);
        // A circle cannot be stretched, so the larger scale counts: radius 0.5 under scale (2, 3)
        // becomes 1.5.
        circle.m_radius = radius * std::max(scale.x, scale.y);
        _bounds = Box::Around(centre, Vec2(2 * circle.m_radius));
        return;
    }
    static_assert(Collider::kMostCorners <= b2_maxPolygonVertices);
    Collider::Outline outline;
    const std::span corners(outline.data(), collider.Corners(outline));
    b2Vec2 points[b2_maxPolygonVertices];
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = transform.Apply(corners[i] + collider.offset);
        points[i] = ToBox2D(corners[i]);
        const Box dot{corners[i], corners[i]};
        _bounds = i == 0 ? dot : _bounds.Union(dot);
    }
    if (!IsSubstantial(corners, _bounds)) {
        return;
    }
    // Exact comparison works because the bounds were taken from these same corners. A box turned
    // by a hair fails it and becomes a polygon.
    _isUprightBox = corners.size() == 4 && std::ranges::all_of(corners, [this](Vec2 corner) {
                        return (corner.x == _bounds.min.x || corner.x == _bounds.max.x) &&
                               (corner.y == _bounds.min.y || corner.y == _bounds.max.y);
                    });
    if (!_isUprightBox) {
        _shape.emplace<b2PolygonShape>().Set(points, static_cast<int>(corners.size()));
    }
}

const b2Shape* Shape::Get() const {
    if (const b2Shape* circle = std::get_if<b2CircleShape>(&_shape)) {
        return circle;
    }
    if (_isUprightBox && std::holds_alternative<std::monostate>(_shape)) {
        const Vec2 half = _bounds.Size() / 2.0f;
        // Fills the mutable `_shape` even though the method is const, so two threads must not ask
        // the same shape at once.
        _shape.emplace<b2PolygonShape>().SetAsBox(half.x, half.y, ToBox2D(_bounds.Centre()), 0);
    }
    return std::get_if<b2PolygonShape>(&_shape);
}

bool Shape::Contains(Vec2 point) const {
    return Get() && Get()->TestPoint(kIdentity, ToBox2D(point));
}

bool Shape::Overlaps(const Shape& other) const {
    if (!_bounds.Overlaps(other._bounds)) {
        return false;
    }
    // For two upright boxes the bounds are the shapes, so the test above has settled it.
    if (_isUprightBox && other._isUprightBox) {
        return true;
    }
    const b2Shape* mine = Get();
    const b2Shape* theirs = other.Get();
    return mine && theirs && b2TestOverlap(mine, 0, theirs, 0, kIdentity, kIdentity);
}

}  // namespace snug
