/*
 * Runs the physics in fixed steps and tells components what began, went on or ended touching. A
 * step carries objects' placements into Box2D, lets it move the solids and reads the bodies back,
 * then compares touching fixtures and overlapping shapes with the partner lists of the step
 * before. The differences gather in `_events` and go out last, through `Deliver`, so that
 * callbacks never run while the lists are being changed. Between steps bodies are shown at blended
 * placements, and the removal phase takes what is gone out of the lists, the index and Box2D.
 */
#include "platform/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// As many as `BitOf` can tell apart in a 32-bit mask: the last place gives `1u << 31`, and one
// more would shift out of range.
constexpr size_t kMostFeltTags = 32;

// Compares both axes and the origin number by number, so a turn or a change of scale counts as
// well as a shift. With tolerance 0 they must be equal.
bool IsAlike(const Affine& a, const Affine& b, float tolerance) {
    const Vec2 gap =
        glm::max(glm::max(glm::abs(a.x - b.x), glm::abs(a.y - b.y)), glm::abs(a.origin - b.origin));
    return gap.x <= tolerance && gap.y <= tolerance;
}

bool Holds(const std::vector<Collider*>& list, const Collider* collider) {
    return std::ranges::find(list, collider) != list.end();
}

// The pointer was put there by `UpdateFixture`, so a fixture must be dropped before its collider
// goes.
Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// A body with an arena bumps only into solids on the arena object or below it, found by climbing
// the parents. Without an arena it may bump into anything.
bool MayBumpInto(const Ref<Body>& body, const Collider& solid) {
    if (!body || !body->arena) {
        return true;
    }
    const Object* holder = &solid.Owner();
    while (holder && holder != body->arena.Get()) {
        holder = holder->Parent();
    }
    return holder != nullptr;
}

bool AnyHas(const Object& object, Callback callback) {
    return std::ranges::any_of(object.Components(), [callback](const auto& component) {
        return component->Has(callback);
    });
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _world({0, Body::kGravity}) {
    _world.SetAllowSleeping(false);
    _world.SetContactFilter(this);
    Runtime::Subscribe(Phase::FixedStep, [this] { Step(); });
    Runtime::Subscribe(Phase::Move, [this] { ShowBetweenSteps(); });
    Runtime::Subscribe(Phase::Removal, [this] { DropRemoved(); });
}

void PhysicsWorld::Add(Collider& collider) {
    collider._state->order = ++_added;
    _colliders.push_back(&collider);
    for (const std::string& tag : collider.feels) {
        // Sharing the lowest bit means that the tag has no place of its own yet. Tags join the
        // list here alone.
        if (BitOf(tag) == BitOf("") && _feltTags.size() < kMostFeltTags) {
            _feltTags.push_back(tag);
            // Colliders that already carry this tag were indexed under the lowest bit; reshaping
            // makes them read their bits again at the next step.
            std::ranges::for_each(_colliders, &Collider::Reshape);
        }
    }
}

void PhysicsWorld::Add(Body& body) {
    const b2BodyDef definition;
    body._body = _world.CreateBody(&definition);
    _bodies.push_back(&body);
}

void PhysicsWorld::Step() {
    for (Body* body : _bodies) {
        body->FollowObject();
    }
    // Comes before `Push`, because a new fixture makes Box2D work out the body's mass again, which
    // `Push` then corrects. A trigger is visited only while it still has a fixture to drop.
    for (Collider* collider : _colliders) {
        if (!collider->isTrigger || collider->_state->fixture) {
            UpdateFixture(*collider);
        }
    }
    for (Body* body : _bodies) {
        Push(*body);
    }
    _world.Step(Time::kFixedStep, kVelocityIterations, kPositionIterations);
    for (Body* body : _bodies) {
        Pull(*body);
    }

    // Stays are noted from the lists of the step before, so a pair that begins in this step gets
    // no stay along with its beginning.
    NoteStays();
    FindCollisions();
    _moved.clear();
    // Every shape is brought up to date before the first search, or a collider would be tested
    // against places that others have already left. A pair in which neither moved keeps its
    // contact as it was.
    for (Collider* collider : _colliders) {
        if (!IsInPlace(*collider) && Relocate(*collider)) {
            _moved.push_back(collider);
        }
    }
    for (Collider* collider : _moved) {
        FindContacts(*collider);
    }
    Deliver();
}

void PhysicsWorld::ShowBetweenSteps() {
    for (Body* body : _bodies) {
        if (body->IsRunning()) {
            body->FollowObject();
            // At a share of 0.25, a body that went from x = 2 to x = 4 is shown at 2.5.
            body->Show(Lerp(body->_previous, body->_current, Time::StepShare()));
        }
    }
}

void PhysicsWorld::DropRemoved() {
    const auto isGone = [](const Component* component) { return component->IsGone(); };
    for (Collider* collider : _colliders) {
        if (collider->IsGone()) {
            Relocate(*collider);
            // Empty lists take the collider off its partners' lists too and queue the ends, so no
            // partner is left holding a pointer to it.
            SetPartners(*collider, Meeting::Contact, {});
            SetPartners(*collider, Meeting::Collision, {});
        }
        // With neither a body nor a firm body, any fixture left was on a body that has gone. It is
        // dropped before the bodies are destroyed, since Box2D destroys a body's fixtures with it
        // and the pointer would dangle.
        if (collider->IsGone() || (!collider->_state->body && !collider->_state->firmBody)) {
            DropFixture(*collider->_state);
        }
    }
    for (Body* body : _bodies) {
        if (body->IsGone()) {
            _world.DestroyBody(body->_body);
        }
    }
    std::erase_if(_colliders, isGone);
    std::erase_if(_stayers, isGone);
    std::erase_if(_solids, isGone);
    std::erase_if(_bodies, isGone);
    Deliver();
}

void PhysicsWorld::Push(Body& body) {
    b2Body& target = *body._body;
    target.SetEnabled(body.IsRunning());
    target.SetType(body.isKinematic ? b2_kinematicBody : b2_dynamicBody);
    target.SetFixedRotation(body.fixedRotation);
    // Fixtures have density 1, so Box2D's own mass is their area. The inertia is scaled by the
    // same ratio as the mass: a 2 by 1 box has mass 2, and a body mass of 6 triples its inertia.
    // Once the masses agree, this is passed over until the fixtures change.
    if (!body.isKinematic && target.GetMass() != body.mass) {
        target.ResetMassData();
        b2MassData data;
        target.GetMassData(&data);
        data.I = data.mass > 0 ? data.I * body.mass / data.mass : body.mass;
        data.mass = body.mass;
        target.SetMassData(&data);
    }
    target.SetTransform(ToBox2D(body._current), glm::radians(body._current.z));
    target.SetGravityScale(body.gravityScale);
    target.SetLinearDamping(body.linearDrag);
    target.SetAngularDamping(body.angularDrag);
    target.SetLinearVelocity(ToBox2D(body.velocity));
    target.SetAngularVelocity(body.fixedRotation ? 0 : glm::radians(body.angularVelocity));
    // Taking the force and the torque leaves zero behind, so each push acts for one step.
    target.ApplyForceToCenter(ToBox2D(std::exchange(body._force, Vec2(0))), true);
    target.ApplyTorque(std::exchange(body._torque, 0), true);
}

void PhysicsWorld::Pull(Body& body) {
    // Done before the early return, so that a body which is not read back has equal ends to blend
    // between and stays put.
    body._previous = body._current;
    if (!body.IsRunning() || (body.isKinematic && body.IsStill())) {
        return;
    }
    const b2Body& source = *body._body;
    body.velocity = {source.GetLinearVelocity().x, source.GetLinearVelocity().y};
    body.angularVelocity = glm::degrees(source.GetAngularVelocity());
    body._current = {source.GetPosition().x, source.GetPosition().y,
                     glm::degrees(source.GetAngle())};
    body.Show(body._current);
}

void PhysicsWorld::UpdateFixture(Collider& collider) {
    ColliderState& state = *collider._state;
    if (collider.isTrigger || collider.pointerOnly || !collider.IsRunning()) {
        DropFixture(state);
        return;
    }
    const Object& holder = state.body ? state.body->Owner() : collider.Owner();
    const Vec2 position = holder.Position();
    // The collider's placement as its body sees it. Box2D bodies have no scale, so the holder's is
    // left at 1 and the whole scale ends up in the fixture: a holder at (3, 0) and a collider at
    // (5, 0) of scale 2, both unturned, give an origin of (2, 0) and scale 2.
    const Affine onBody = Affine::From(position, holder.Rotation(), Vec2(1)).Inverse() *
                          collider.Owner().WorldTransform();
    constexpr float kReshapeTolerance = 0.005f;
    // Compared with the placement the fixture was built from, not that of the last step, so slow
    // creep adds up until it passes the tolerance and the fixture is rebuilt.
    if (!state.placed || !IsAlike(onBody, state.onBody, kReshapeTolerance)) {
        DropFixture(state);
    }
    if (!state.body && !state.firmBody) {
        const b2BodyDef definition;
        // The default definition is a static body, which no collision moves; it is set to its
        // object's placement at each step.
        state.firmBody = _world.CreateBody(&definition);
    }
    if (state.firmBody) {
        state.firmBody->SetTransform(ToBox2D(position), glm::radians(holder.Rotation()));
    }
    if (state.fixture) {
        return;
    }
    const Shape shape(collider, state.onBody = onBody);
    b2FixtureDef definition;
    definition.shape = shape.Get();
    definition.density = 1;
    definition.friction = collider.friction;
    definition.restitution = collider.bounciness;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    // Null for a shape squashed to almost nothing. No fixture is made then, and the next step
    // tries again. Box2D clones the shape, so the local one may go.
    if (definition.shape) {
        state.fixture =
            (state.body ? state.body->_body : state.firmBody)->CreateFixture(&definition);
        Enlist(_solids, &ColliderState::isSolid, collider);
    }
}

void PhysicsWorld::DropFixture(ColliderState& state) {
    // The fixture goes before the firm body that may hold it. Both pointers are cleared as they
    // are taken, so a second call does nothing.
    if (b2Fixture* fixture = std::exchange(state.fixture, nullptr)) {
        fixture->GetBody()->DestroyFixture(fixture);
    }
    if (b2Body* firmBody = std::exchange(state.firmBody, nullptr)) {
        _world.DestroyBody(firmBody);
    }
}

// Both must agree: a body kept to its arena passes through an outside solid even if that one would
// bump into it.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider& first = *ColliderOf(a);
    const Collider& second = *ColliderOf(b);
    return MayBumpInto(first._state->body, second) && MayBumpInto(second._state->body, first);
}

// Whoever has a fixture, or had one and touched a solid, is on the list of solids.
void PhysicsWorld::FindCollisions() {
    for (Collider* collider : _solids) {
        b2Fixture* own = collider->_state->fixture;
        // One that lost its fixture but still has partners goes on with an empty list, which ends
        // its collisions.
        if (!own && collider->_state->collisions.empty()) {
            continue;
        }
        _found.clear();
        for (auto* edge = own ? own->GetBody()->GetContactList() : nullptr; edge;
             edge = edge->next) {
            b2Fixture* a = edge->contact->GetFixtureA();
            b2Fixture* b = edge->contact->GetFixtureB();
            // The contact list belongs to the whole body, so contacts of its other fixtures are
            // passed over.
            if (edge->contact->IsTouching() && (a == own || b == own)) {
                _found.push_back(ColliderOf(a == own ? b : a));
            }
        }
        SetPartners(*collider, Meeting::Collision, _found);
    }
}

// Whether `Relocate` would find nothing to do: asked inline, since most colliders stand still and
// many take no part, and a call for each of them cost more than the few that move.
inline bool PhysicsWorld::IsInPlace(const Collider& collider) {
    const ColliderState& state = *collider._state;
    if (!collider.IsRunning() || collider.pointerOnly) {
        return !state.placed && !state.entry.collider;
    }
    return state.placed && state.isSettled && state.wasTrigger == collider.isTrigger &&
           !collider.Owner().HasMovedFlatSince(state.checkedAt);
}

// Brings the collider's entry in the index up to date; false when nothing about it has changed.
bool PhysicsWorld::Relocate(Collider& collider) {
    if (IsInPlace(collider)) {
        return false;
    }
    ColliderState& state = *collider._state;
    if (!collider.IsRunning() || collider.pointerOnly) {
        state.placed.reset();
        if (state.entry.collider) {
            _index.Erase(state.entry);
        }
        // True if it was in the index, which sends it through `FindContacts` to end its contacts.
        // The entry's tag and interests are kept, since `Tell` still needs them for those ends.
        return std::exchange(state.entry.collider, nullptr);
    }
    const bool isSame = state.placed && state.wasTrigger == collider.isTrigger;
    const Affine transform = collider.Owner().WorldTransform();
    state.checkedAt = Object::PlacementChanges();
    if (isSame && IsAlike(transform, *state.placed, 0)) {
        state.isSettled = true;
        return false;
    }
    const StripIndex::Entry was = state.entry;
    // Tags and interests are read when the collider enters or after `Reshape`, not at each move.
    if (!state.placed) {
        ReadInterests(collider);
    }
    state.placed = transform;
    // Not where a part of it is not a number: no such placement is ever alike to the last.
    state.isSettled = IsAlike(transform, transform, 0);
    state.wasTrigger = collider.isTrigger;
    state.shape = Shape(collider, transform);
    state.entry.collider = &collider;
    state.entry.bounds = state.shape.Bounds();
    if (was.collider) {
        _index.Replace(was, state.entry);
    } else {
        _index.Insert(state.entry);
    }
    return true;
}

bool PhysicsWorld::IsInStep(const Collider& collider) const {
    const ColliderState& state = *collider._state;
    const auto holdEachOther = [&collider](const auto& list) {
        return std::ranges::all_of(*collider._state.*list, [&](const Collider* partner) {
            return std::ranges::count(*partner->_state.*list, &collider) == 1;
        });
    };
    // A flag that is on without need is no error, since enlisting lasts until removal; needing the
    // list and not being on it is.
    const bool isListed = (state.isStayer || !state.wantsStay) &&
                          (state.isSolid || (!state.fixture && state.collisions.empty())) &&
                          holdEachOther(&ColliderState::contacts) &&
                          holdEachOther(&ColliderState::collisions);
    if (!collider.IsRunning() || collider.pointerOnly) {
        return isListed && !state.placed && !state.entry.collider;
    }
    return isListed && state.placed && state.entry.collider &&
           state.wasTrigger == collider.isTrigger &&
           IsAlike(*state.placed, collider.Owner().WorldTransform(), 0);
}

void PhysicsWorld::ReadInterests(Collider& collider) {
    ColliderState& state = *collider._state;
    const Object& holder = state.body ? state.body->Owner() : collider.Owner();
    const auto has = [&](Callback callback) {
        return AnyHas(collider.Owner(), callback) || AnyHas(holder, callback);
    };
    state.isListening = has(Callback::Contact);
    state.wantsStay = has(Callback::Stay);
    if (state.wantsStay) {
        Enlist(_stayers, &ColliderState::isStayer, collider);
    }
    state.entry.tag = BitOf(collider.Tag());
    // With no tags named, a listener feels all 32 bits. Otherwise the bits are joined: tags in the
    // second and third places of `_feltTags` give 2 | 4 = 6, which meets a partner's 4 but not the
    // 1 of an unlisted tag.
    state.entry.feels = state.isListening && collider.feels.empty() ? ~0u : 0;
    for (const std::string& tag : collider.feels) {
        state.entry.feels |= BitOf(tag);
    }
}

uint32_t PhysicsWorld::BitOf(const std::string& tag) const {
    const auto known = std::ranges::find(_feltTags, tag);
    return 1u << (known == _feltTags.end() ? 0 : known - _feltTags.begin());
}

void PhysicsWorld::FindContacts(Collider& collider) {
    const ColliderState& state = *collider._state;
    _found.clear();
    if (state.placed) {
        _index.FindNear(state.entry, _found);
    }
    // The index gives candidates. Those on the same object or body go, as do pairs of two solids,
    // which Box2D handles, and those whose shapes do not really overlap.
    std::erase_if(_found, [&](const Collider* other) {
        const ColliderState& theirs = *other->_state;
        const bool isOwn =
            &other->Owner() == &collider.Owner() || (state.body && state.body == theirs.body);
        return isOwn || !(collider.isTrigger || other->isTrigger) ||
               !state.shape.Overlaps(theirs.shape);
    });
    SetPartners(collider, Meeting::Contact, _found);
}

// Going from partners A, B to B, C queues an end for A and a beginning for C, and changes their
// lists to match. As both sides are changed at once, the partner's own pass finds the pair in
// place and queues nothing more. `met` must name each partner once, or the collider would be added
// twice to a new partner's list.
void PhysicsWorld::SetPartners(Collider& collider, Meeting meeting,
                               const std::vector<Collider*>& met) {
    const auto list =
        meeting == Meeting::Contact ? &ColliderState::contacts : &ColliderState::collisions;
    std::vector<Collider*>& partners = *collider._state.*list;
    // As most often, when a collider has moved a little and still touches what it touched.
    if (partners == met) {
        return;
    }
    for (Collider* partner : partners) {
        if (!Holds(met, partner)) {
            std::erase(*partner->_state.*list, &collider);
            _events.push_back({&collider, partner, meeting, Moment::End});
        }
    }
    for (Collider* partner : met) {
        if (!Holds(partners, partner)) {
            (*partner->_state.*list).push_back(&collider);
            _events.push_back({&collider, partner, meeting, Moment::Begin});
        }
    }
    partners = met;
}

void PhysicsWorld::Enlist(std::vector<Collider*>& list, bool ColliderState::*flag,
                          Collider& collider) {
    if (!std::exchange(collider._state.get()->*flag, true)) {
        const auto order = [](const Collider* each) { return each->_state->order; };
        // The list is sorted by order of adding, which the search relies on: 7 goes into 2, 5, 9
        // just before the 9.
        list.insert(std::ranges::upper_bound(list, collider._state->order, {}, order), &collider);
    }
}

void PhysicsWorld::NoteStays() {
    for (Collider* collider : _stayers) {
        if (!collider->_state->wantsStay) {
            continue;
        }
        for (Collider* partner : collider->_state->contacts) {
            // The same test as in `Tell`, made early to save queueing stays that nobody would
            // hear. Collisions are not filtered by tag.
            if (collider->_state->entry.feels & partner->_state->entry.tag) {
                _events.push_back({collider, partner, Meeting::Contact, Moment::Stay});
            }
        }
        for (Collider* partner : collider->_state->collisions) {
            _events.push_back({collider, partner, Meeting::Collision, Moment::Stay});
        }
    }
}

// Callbacks run only now, when the lists are in order, and may remove or hide whatever they like.
void PhysicsWorld::Deliver() {
    // The queue is emptied first, so whatever callbacks cause to be queued cannot disturb this
    // loop.
    for (const Event& event : std::exchange(_events, {})) {
        Collider& first = *event.first;
        Collider& second = *event.second;
        // An earlier callback of this batch may have stopped either one; a beginning or a stay
        // then lapses, but an end is still told.
        if (event.moment != Moment::End && !(first.IsRunning() && second.IsRunning())) {
            continue;
        }
        if (event.moment != Moment::Stay) {
            _contactsBegun += event.moment == Moment::Begin && event.meeting == Meeting::Contact;
            Tell(first, second, event);
            Tell(second, first, event);
        } else if (first.IsTouching(second)) {
            Tell(first, second, event);
        }
    }
}

void PhysicsWorld::Tell(Collider& collider, Collider& other, const Event& event) {
    const bool isFelt = collider._state->entry.feels & other._state->entry.tag;
    if (!collider._state->isListening || (event.meeting == Meeting::Contact && !isFelt)) {
        return;
    }
    // Rows and columns follow the order of `Meeting` and `Moment`: the end of a collision is
    // [1][2]. Reordering either enum would call the wrong method.
    static constexpr void (Component::*kCallbacks[2][3])(Collider&) = {
        {&Component::OnContactBegin, &Component::OnContactStay, &Component::OnContactEnd},
        {&Component::OnCollisionBegin, &Component::OnCollisionStay, &Component::OnCollisionEnd}};
    const auto callback = kCallbacks[int(event.meeting)][int(event.moment)];
    // An end also reaches those who are hidden, or their lists of what they touch would go stale.
    const auto tell = [&](Object& object) {
        // Walked by index, with the size read each time, because a callback may add components to
        // this very object.
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component& component = *object.Components()[i];
            const bool hears =
                event.moment == Moment::End ? !component.IsGone() : component.IsRunning();
            if (hears && component.Has(Callback::Contact)) {
                Runtime::Guard("a contact", [&] { (component.*callback)(other); });
            }
        }
    };
    tell(collider.Owner());
    // Skipped when the body is on the collider's own object, whose components have just been told.
    if (Body* body = collider._state->body.Get(); body && &body->Owner() != &collider.Owner()) {
        tell(body->Owner());
    }
}

}  // namespace snug
