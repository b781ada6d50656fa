#pragma once

#include "platform/core/object.h"

class b2Body;

namespace snug {

// Lets gravity, forces and solid colliders move its object. The object may still be put anywhere,
// or ride on a parent. Its fields can be changed at any time, and count from the next step.
class Body : public Component {
public:
    static constexpr float kGravity = -9.81f;

    Vec2 velocity{0};
    // Degrees a second, anticlockwise.
    float angularVelocity = 0;
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    // Moves by its velocity alone: nothing pulls, pushes or stops it.
    bool isKinematic = false;
    bool fixedRotation = false;
    // If set, it bumps into the solids at or below this object alone, and passes through all
    // others.
    Ref<Object> arena;

    void OnCreated() override;

    // Each acts through the next fixed step.
    void AddForce(Vec2 force) { _force += force; }
    void AddTorque(float torque) { _torque += torque; }
    void AddImpulse(Vec2 impulse) { velocity += impulse / mass; }

private:
    friend class PhysicsWorld;

    // x, y and degrees.
    using Placement = Vec3;

    bool IsStill() const { return velocity == Vec2(0) && angularVelocity == 0; }
    Placement ObjectPlacement() const;
    void FollowObject();
    void Show(Placement placement);

    b2Body* _body = nullptr;
    Vec2 _force{0};
    float _torque = 0;
    // Steps are rarer than frames, so the object is shown between the last two.
    Placement _previous{0};
    Placement _current{0};
    Placement _shown{0};
};

}  // namespace snug
