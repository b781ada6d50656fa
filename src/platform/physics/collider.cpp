/*
 * Ties colliders to the physics world and answers questions about their shapes. A new collider
 * looks up its body, then enters the `PhysicsWorld`, which from then on keeps the shared
 * `ColliderState` up to date at its steps. Bounds, point and overlap queries build a fresh shape
 * from the object's present transform, while `IsTouching` reads the partner lists left by the last
 * step.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/physics/physics_world.h"

namespace snug {
namespace {

Shape ShapeNow(const Collider& collider) {
    return {collider, collider.Owner().WorldTransform()};
}

}  // namespace

SNUG_COMPONENT(Collider, Component,
               SNUG_FIELDS(offset, isTrigger, pointerOnly, feels, friction, bounciness));
SNUG_COMPONENT(CircleCollider, Collider, SNUG_FIELDS(radius));
SNUG_COMPONENT(BoxCollider, Collider, SNUG_FIELDS(size));
SNUG_COMPONENT(PolygonCollider, Collider, SNUG_FIELDS(points));

Collider::Collider() : _state(std::make_unique<ColliderState>()) {}

// Defined here because deleting the `unique_ptr` needs the full `ColliderState`, which the header
// only declares.
Collider::~Collider() = default;

void Collider::OnCreated() {
    _state->body = Owner().GetInParents<Body>();
    Runtime::Service<PhysicsWorld>().Add(*this);
}

Box Collider::Bounds() const {
    return ShapeNow(*this).Bounds();
}

bool Collider::Contains(Vec2 point) const {
    return ShapeNow(*this).Contains(point);
}

bool Collider::Overlaps(const Collider& other) const {
    return ShapeNow(*this).Overlaps(ShapeNow(other));
}

// Each of two that touch holds the other on the same list, so the shorter lists tell: one that
// stays on a long floor touches a crowd, and each of the crowd only a few.
bool Collider::IsTouching(const Collider& other) const {
    const ColliderState& mine = *_state;
    const ColliderState& theirs = *other._state;
    const bool isMineShorter = mine.contacts.size() + mine.collisions.size() <=
                               theirs.contacts.size() + theirs.collisions.size();
    const ColliderState& searched = isMineShorter ? mine : theirs;
    const Collider* sought = isMineShorter ? &other : this;
    return std::ranges::find(searched.contacts, sought) != searched.contacts.end() ||
           std::ranges::find(searched.collisions, sought) != searched.collisions.end();
}

void Collider::Reshape() {
    // An empty `placed` makes the next step rebuild the fixture, read tags and interests again and
    // search for contacts anew.
    _state->placed.reset();
}

size_t BoxCollider::Corners(Outline& corners) const {
    const Vec2 half = size / 2.0f;
    // Size (2, 1) gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5), before offset and transform.
    corners = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
    return 4;
}

size_t PolygonCollider::Corners(Outline& corners) const {
    // Bounded by the caller's array: of ten points the first eight are copied.
    const size_t count = std::min(points.size(), corners.size());
    std::copy_n(points.begin(), count, corners.begin());
    return count;
}

std::vector<Ref<Collider>> Physics::CollidersAt(Vec2 point) {
    std::vector<Ref<Collider>> found;
    for (Collider* collider : Runtime::Service<PhysicsWorld>().Colliders()) {
        if (collider->IsRunning() && collider->Contains(point)) {
            found.emplace_back(collider);
        }
    }
    // Lower z comes first; being stable, the sort leaves equal depths in the order in which the
    // colliders were added.
    std::ranges::stable_sort(found, {},
                             [](const auto& collider) { return collider->Position().z; });
    return found;
}

uint64_t Physics::ContactsBegun() {
    const PhysicsWorld* world = Runtime::ServiceIfAny<PhysicsWorld>();
    return world ? world->ContactsBegun() : 0;
}

}  // namespace snug
