#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace snug {

struct ColliderState;

// A shape that can be pressed, touched or bumped into. It follows its object's placement, and
// belongs to the nearest `Body` at or above that object; a solid one with no body stands firm.
//
// Two colliders of which one is a trigger make contacts, whether they have bodies or not. Contacts
// and collisions are reported to the collider's object and to its body's. Hiding, disabling or
// removing a collider ends them.
class Collider : public Component {
public:
    Vec2 offset{0};
    bool isTrigger = true;
    // Found by point queries alone, which is all that a mere touch area needs.
    bool pointerOnly = false;
    // If not empty, the only tags whose contacts its object wants. In a crowd, that saves the work.
    std::vector<std::string> feels;
    float friction = 0.4f;
    float bounciness = 0;

    Collider();
    ~Collider() override;

    void OnCreated() override;

    // The tag of its object.
    const std::string& Tag() const { return Owner().tag; }
    // These three look at where things are now, and need not wait for a step.
    Box Bounds() const;
    bool Contains(Vec2 point) const;
    bool Overlaps(const Collider& other) const;
    // As of the last step.
    bool IsTouching(const Collider& other) const;

    static constexpr size_t kMostCorners = 8;
    using Outline = std::array<Vec2, kMostCorners>;

    // The shape in its object's frame: a circle of `Radius`, or else the hull of the corners that
    // `Corners` writes, of which it returns the count. It is asked at each move, so it writes into
    // the caller's room rather than a list of its own.
    virtual float Radius() const { return 0; }
    virtual size_t Corners(Outline& /*corners*/) const { return 0; }
    // To be called after changing the size, offset or tag of a collider that is in use.
    void Reshape();

private:
    friend class PhysicsWorld;

    std::unique_ptr<ColliderState> _state;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    float Radius() const override { return radius; }
};

class BoxCollider : public Collider {
public:
    Vec2 size{1};

    size_t Corners(Outline& corners) const override;
};

// Convex, with three to eight points; any more are left out.
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;

    size_t Corners(Outline& corners) const override;
};

}  // namespace snug
