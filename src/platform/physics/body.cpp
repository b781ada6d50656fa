/*
 * Keeps an object and its simulated placement in step, both ways. FollowObject carries outside
 * moves into the body and Show puts a placement onto the object; both then record `_shown`, from
 * which the next outside move is measured.
 */
#include "platform/physics/body.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/physics/physics_world.h"

namespace snug {

SNUG_COMPONENT(Body, Component,
               SNUG_FIELDS(velocity, angularVelocity, gravityScale, mass, linearDrag, angularDrag,
                           isKinematic, fixedRotation, arena));

void Body::OnCreated() {
    _previous = _current = _shown = ObjectPlacement();
    Runtime::Service<PhysicsWorld>().Add(*this);
}

Body::Placement Body::ObjectPlacement() const {
    return {Vec2(Position()), Owner().Rotation()};
}

// Whatever has moved the object since it was last shown moves the body by as much.
void Body::FollowObject() {
    const Placement now = ObjectPlacement();
    if (isKinematic && IsStill()) {
        _previous = _current = now;
    } else {
        // An object shown at x = 5 and then put at 8 shifts both placements by 3, so the motion
        // between them is kept.
        _previous += now - _shown;
        _current += now - _shown;
    }
    _shown = now;
}

void Body::Show(Placement placement) {
    if (Vec2(placement) != Vec2(_shown)) {
        SetPosition(Vec2(placement));
    }
    if (!fixedRotation && placement.z != _shown.z) {
        Owner().SetRotation(placement.z);
    }
    // Read back rather than copied: a fixed rotation was not applied, and the difference would
    // pass for an outside move.
    _shown = ObjectPlacement();
}

}  // namespace snug
