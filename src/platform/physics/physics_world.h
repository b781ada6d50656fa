#pragma once

#include <box2d/b2_world.h>

#include <optional>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/shape.h"
#include "platform/physics/strip_index.h"

namespace snug {

// What the world keeps for each collider.
struct ColliderState {
    Ref<Body> body;
    // Where it was at the last step; none while it takes no part.
    std::optional<Affine> placed;
    // The count of placement changes when it was last looked at, and whether it was found in
    // place then: while nothing above it moves, it stays there.
    uint64_t checkedAt = 0;
    bool isSettled = false;
    bool wasTrigger = true;
    bool isListening = false;
    bool wantsStay = false;
    // Whether it is on the world's list of those that may want stays, or of those that may touch
    // solids: once on, it stays there until it is removed.
    bool isStayer = false;
    bool isSolid = false;
    // Its place in the order in which colliders were added, which those lists keep.
    uint64_t order = 0;
    Shape shape;
    // Its collider is null while it is not in the index.
    StripIndex::Entry entry;
    std::vector<Collider*> contacts;
    std::vector<Collider*> collisions;

    // For a solid: its fixture, how that lies on its body, and the firm body of one that has none.
    b2Fixture* fixture = nullptr;
    Affine onBody;
    b2Body* firmBody = nullptr;
};

// The run's bodies and colliders. Internal to the physics.
//
// Box2D moves the solids. Triggers get an overlap pass of their own, in which only what has moved
// is looked at, since Box2D reports nothing between shapes that are both moved by hand.
class PhysicsWorld : private b2ContactFilter {
public:
    PhysicsWorld();

    void Add(Collider& collider);
    void Add(Body& body);
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    uint64_t ContactsBegun() const { return _contactsBegun; }
    // Whether what the world holds of the collider is what a full pass would make of it now: its
    // placement and its entry, its places on the lists of those that want stays and of those that
    // may touch solids, and its partners, each of which holds it once on the same list. Right
    // after a step, every collider's is. For checks.
    bool IsInStep(const Collider& collider) const;

private:
    enum class Meeting { Contact, Collision };
    enum class Moment { Begin, Stay, End };
    struct Event {
        Collider* first;
        Collider* second;
        Meeting meeting;
        Moment moment;
    };

    void Step();
    void ShowBetweenSteps();
    void DropRemoved();

    static void Push(Body& body);
    static void Pull(Body& body);
    void UpdateFixture(Collider& collider);
    void DropFixture(ColliderState& state);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void FindCollisions();

    static bool IsInPlace(const Collider& collider);
    bool Relocate(Collider& collider);
    // Puts the collider on the list in the order of `_colliders`, unless it is there already.
    static void Enlist(std::vector<Collider*>& list, bool ColliderState::*flag, Collider& collider);
    void ReadInterests(Collider& collider);
    uint32_t BitOf(const std::string& tag) const;
    void FindContacts(Collider& collider);
    // Makes `met` the collider's partners, keeping theirs in step and noting what changed.
    void SetPartners(Collider& collider, Meeting meeting, const std::vector<Collider*>& met);
    void NoteStays();
    void Deliver();
    static void Tell(Collider& collider, Collider& other, const Event& event);

    b2World _world;
    StripIndex _index;
    // The tags that some collider feels; any other is the first.
    std::vector<std::string> _feltTags = {""};
    std::vector<Body*> _bodies;
    std::vector<Collider*> _colliders;
    // Those that have ever wanted stays, and those that have ever had a fixture: the only ones that
    // the passes for stays and for collisions need to look at.
    std::vector<Collider*> _stayers;
    std::vector<Collider*> _solids;
    uint64_t _added = 0;
    std::vector<Collider*> _moved;
    std::vector<Collider*> _found;
    std::vector<Event> _events;
    uint64_t _contactsBegun = 0;
};

}  // namespace snug
