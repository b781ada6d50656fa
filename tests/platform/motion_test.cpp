/*
 * Checks physics contacts, path finding, tweens and clip animation by playing a small world for
 * set times. Objects are built from JSON, moved by hand or by the runtime, and read back after
 * frames have run, since contacts and poses change as time passes and not at the call that causes
 * them. Feeler is the shared witness: it writes contacts and clip events into one list, so a test
 * can compare their order as well as their number. The longer tests draw random changes from a
 * fixed seed and compare the result with a plain distance check or with a second rig.
 */
#include <random>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/registry.h"
#include "platform/nav/agent.h"
#include "platform/nav/nav_map.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::ElementsAre;

// Writes down what it is told in the order it comes, contacts and clip messages alike. With eats
// set, it removes the other object and itself from inside the contact call, the hardest moment for
// the world to lose them.
class Feeler : public Component {
public:
    std::vector<std::string> felt;
    int stays = 0;
    bool eats = false;
    // Where every feeler's stays go, in the order they come, when it is set.
    static inline std::vector<std::string>* stayed = nullptr;

    // The entry is written before anything is removed, as it needs the other's tag and this
    // object's own list.
    void OnContactBegin(Collider& other) override {
        felt.push_back("begin " + other.Tag());
        if (eats) {
            other.Owner().Remove();
            Owner().Remove();
        }
    }
    void OnContactStay(Collider&) override {
        ++stays;
        if (stayed) {
            stayed->push_back(Owner().tag);
        }
    }
    void OnContactEnd(Collider& other) override { felt.push_back("end " + other.Tag()); }
    void OnCollisionBegin(Collider& other) override { felt.push_back("bump " + other.Tag()); }
    void Hear(const std::string& word) { felt.push_back(word); }
};
// Gives the component the name that the JSON below uses, and makes Hear reachable for clip events
// that send it.
SNUG_COMPONENT(Feeler, Component, SNUG_MESSAGES(Hear));

class Motion : public RuntimeTest {
protected:
    // A circle here has a radius of 0.5, so two of them touch when their centres are less than 1
    // apart; the tests choose their distances by that.
    static Ref<Feeler> Trigger(const std::string& tag, float x) {
        const Ref<Object> made = Build(R"({"components": {"Feeler": {}, "CircleCollider": {}}})");
        made->tag = tag;
        made->SetPosition(Vec2(x, 0));
        return made->Get<Feeler>();
    }
};

TEST_F(Motion, HandMovedTriggersMeetStayAndPart) {
    const Ref<Feeler> a = Trigger("a", 0);
    const Ref<Feeler> b = Trigger("b", 5);
    Play(0.1f);
    // At 0.9 apart the two circles overlap, as 0.9 is less than 1.
    b->SetPosition(Vec2(0.9f, 0));
    Play(1);
    // One second has about 50 fixed steps. The first brings the begin and the others a stay each,
    // which makes 49, give or take one for where the steps fall.
    EXPECT_NEAR(a->stays, 49, 1);
    // Their bounds still overlap here, but the circles do not.
    a->SetPosition(Vec2(0, 0.9f));
    Play(0.1f);
    EXPECT_THAT(a->felt, ElementsAre("begin b", "end b"));
    EXPECT_THAT(b->felt, ElementsAre("begin a", "end a"));
}

// A trigger is looked at again only when something above it has changed, so each kind of change
// must reach it.
TEST_F(Motion, ATriggerFollowsWhateverMovesAnObjectAboveIt) {
    const Ref<Feeler> a = Trigger("a", 2);
    const Ref<Object> top = Build("{}");
    const Ref<Object> holder = Build(R"({"position": [10, 0]})", top.Get());
    const Ref<Object> other = Build(R"({"position": [10, 0]})");
    const Ref<Feeler> b = Trigger("b", 0);
    // Keep::Local holds on to the local position across the change of parent, so b's place in the
    // world follows its new holder. It ends at 10 + 2 = 12, well away from a at 2.
    b->Owner().SetParent(holder.Get(), Keep::Local);
    b->Owner().SetLocalPosition(Vec2(2, 0));
    // Each brings b onto a, or takes it away.
    const std::function<void()> changes[] = {
        [&] { holder->SetLocalPosition(Vec2(0)); },
        [&] { top->SetLocalRotation(90); },
        [&] { top->SetRotation(0); },
        [&] { top->SetMirrored(true); },
        [&] { top->SetMirrored(false); },
        [&] { holder->SetLocalScale(3); },
        [&] { holder->SetLocalScale(1); },
        [&] {
            top->SetAnchorOffset({5, 0});
        },
        [&] {
            top->SetAnchorOffset({0, 0});
        },
        [&] { b->Owner().SetParent(other.Get(), Keep::Local); },
        [&] { other->SetPosition(Vec2(0)); },
    };
    // Lets the world settle with b away from a, so that the first change is what brings the first
    // entry.
    Play(0.1f);
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        Play(0.05f);
        // Exactly one entry per change: a missed change leaves the list short, and a contact that
        // flickers makes it too long. Even changes put b at (2, 0) on a, odd ones take it off, as
        // when mirroring sends it to (-2, 0).
        ASSERT_EQ(a->felt.size(), i + 1) << "after change " << i;
        EXPECT_EQ(a->felt.back(), i % 2 == 0 ? "begin b" : "end b") << "after change " << i;
    }
}

// A trigger is looked at again only when something at or above it has changed: after any mix of
// moves at any depth, some undone before a step, every pair touches exactly when they overlap.
TEST_F(Motion, TriggersInATreeTouchExactlyWhatTheyOverlapWhateverMoves) {
    const Ref<Object> top = Build("{}");
    const Ref<Object> left = Build("{}", top.Get());
    const Ref<Object> right = Build("{}", top.Get());
    const Ref<Object> holders[] = {top, left, right};
    std::vector<Ref<Collider>> triggers;
    // One trigger hangs on top, two on left, two on right, and the last has no parent. Places 1 to
    // 4 are thus the children of left and right, which the change of parent below relies on.
    for (Object* holder : {top.Get(), left.Get(), left.Get(), right.Get(), right.Get(),
                           static_cast<Object*>(nullptr)}) {
        const Ref<Object> made =
            Build(R"({"components": {"Feeler": {}, "CircleCollider": {}}})", holder);
        triggers.push_back(made->Get<Collider>());
    }
    // The fixed seed makes each run draw the same changes, so a failing round can be repeated.
    std::mt19937 random(39);
    // Steps of 0.3 keep every distance clear of the sum of the radii.
    const auto spot = [&] {
        // Places lie on a grid of 0.3, and sums of them down the tree do too. The distances
        // nearest to 1 are then 0.3 × √10, about 0.95, and 0.3 × √13, about 1.08, so rounding
        // cannot decide whether a pair touches.
        return Vec2(std::uniform_int_distribution(-4, 4)(random),
                    std::uniform_int_distribution(-4, 4)(random)) *
               0.3f;
    };
    const auto pick = [&](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        for (int change = 0; change < 2; ++change) {
            Object& moved =
                pick(2) == 0 ? *holders[pick(3)] : triggers[pick(triggers.size())]->Owner();
            const Vec3 was = moved.LocalPosition();
            moved.SetLocalPosition(spot());
            // One move in four is undone before a step runs, so the object is marked as changed
            // though it stands where it was.
            if (pick(4) == 0) {
                moved.SetLocalPosition(was);
            }
        }
        if (pick(8) == 0) {
            Object& child = triggers[1 + pick(4)]->Owner();
            // The child swaps sides and keeps its local position, so it jumps in the world without
            // being moved itself.
            child.SetParent(child.Parent() == left.Get() ? right.Get() : left.Get(), Keep::Local);
        }
        Play(0.05f);
        // Each pair is asked both ways round, so touching must also be mutual.
        for (const Ref<Collider>& a : triggers) {
            for (const Ref<Collider>& b : triggers) {
                const bool overlaps =
                    glm::distance(Vec2(a->Owner().Position()), Vec2(b->Owner().Position())) < 1;
                if (a != b) {
                    ASSERT_EQ(a->IsTouching(*b), overlaps) << "round " << round;
                }
            }
        }
    }
}

// What the world skips is what would change nothing: after any mix of flat moves, changes of depth
// alone, hiding, touch areas and removals, with triggers made along the way, every collider is held
// where it stands after each step, and every pair of triggers touches exactly when they overlap.
TEST_F(Motion, TriggersHeldAfterEveryStepAreWhereTheyStandWhateverChanges) {
    struct Checks {
        int steps = 0;
        std::vector<std::string> wrong;
    };
    // The subscription is not withdrawn in this test, so its lambda owns a share of the checks and
    // does not point into this function's frame.
    const auto checks = std::make_shared<Checks>();
    const Ref<Object> top = Build("{}");
    const Ref<Object> holders[] = {top, Build("{}", top.Get()), Build("{}", top.Get())};
    std::vector<Ref<Collider>> triggers;
    std::mt19937 random(36);
    const auto pick = [&](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    const auto spot = [&] {
        return Vec2(std::uniform_int_distribution(-4, 4)(random),
                    std::uniform_int_distribution(-4, 4)(random)) *
               0.3f;
    };
    const auto make = [&] {
        const Ref<Object> made = Build(R"({"components": {"Feeler": {}, "CircleCollider": {}}})",
                                       holders[pick(3)].Get());
        made->SetLocalPosition(spot());
        triggers.push_back(made->Get<Collider>());
    };
    for (int i = 0; i < 6; ++i) {
        make();
    }
    const PhysicsWorld& world = Runtime::Service<PhysicsWorld>();
    // Looks at the colliders in the fixed step itself, not just after Play, since one frame can
    // hold several steps and an error in an early one could be gone by the end.
    Runtime::Subscribe(Phase::FixedStep, [checks, &world] {
        ++checks->steps;
        for (const Collider* collider : world.Colliders()) {
            if (!world.IsInStep(*collider)) {
                checks->wrong.push_back(fmt::format("at step {}", checks->steps));
            }
        }
    });
    // Stops at the first wrong step, which keeps the list short and the cause close to the last
    // change.
    for (int round = 0; round < 300 && checks->wrong.empty(); ++round) {
        Collider& trigger = *triggers[pick(triggers.size())];
        Object& moved = pick(2) == 0 ? *holders[pick(3)] : trigger.Owner();
        switch (pick(6)) {
            case 0:
                moved.SetLocalPosition(spot());
                break;
            case 1:
                // Changes depth alone, which must not disturb contacts: they are judged by x and y
                // only.
                moved.SetZ(static_cast<float>(pick(9)));
                break;
            case 2:
                // Again only the depth differs, but it comes through the setter for the whole
                // position, which has to notice that x and y are the same.
                moved.SetLocalPosition(Vec3(Vec2(moved.LocalPosition()), pick(9)));
                break;
            case 3:
                trigger.Owner().SetActive(!trigger.Owner().IsActiveSelf());
                break;
            case 4:
                // A collider that is only for the pointer keeps its place in the world but takes
                // no part in contacts, as takesPart below has it.
                trigger.pointerOnly = !trigger.pointerOnly;
                break;
            default:
                // Removes only while more than three triggers are left, and otherwise makes one,
                // so there are always pairs to compare.
                if (triggers.size() > 3 && pick(2) == 0) {
                    trigger.Owner().Remove();
                    std::erase(triggers, &trigger);
                } else {
                    make();
                }
                break;
        }
        Play(0.05f);
        // Hidden triggers and those for the pointer only must touch nothing, even where their
        // circles overlap.
        const auto takesPart = [](const Collider& one) {
            return one.IsRunning() && !one.pointerOnly;
        };
        for (const Ref<Collider>& a : triggers) {
            for (const Ref<Collider>& b : triggers) {
                const bool overlaps =
                    glm::distance(Vec2(a->Owner().Position()), Vec2(b->Owner().Position())) < 1;
                if (a != b) {
                    ASSERT_EQ(a->IsTouching(*b), takesPart(*a) && takesPart(*b) && overlaps)
                        << "round " << round;
                }
            }
        }
    }
    EXPECT_THAT(checks->wrong, testing::IsEmpty());
    // Shows that the subscription did run: 300 rounds of 0.05 seconds are 15 seconds, or about 750
    // steps at 50 a second.
    EXPECT_GT(checks->steps, 600);
}

// Stays come in the order the colliders were made, even when the first was placed last.
TEST_F(Motion, StaysComeInTheOrderTheTriggersWereMadeWhicheverTookPartFirst) {
    std::vector<std::string> stayed;
    Feeler::stayed = &stayed;
    const Ref<Feeler> first = Trigger("first", 0);
    // Hidden before any step, so second takes part first although first was made before it.
    first->Owner().SetActive(false);
    Trigger("second", 0.5f);
    Play(0.1f);
    first->Owner().SetActive(true);
    Play(0.1f);
    // Cleared before the assertion, which may leave the function at once: the static pointer would
    // otherwise outlive the local list it points to.
    Feeler::stayed = nullptr;
    ASSERT_GE(stayed.size(), 4u);
    // The last four entries cover two steps, so the order must hold from one step to the next and
    // not just once.
    EXPECT_THAT(std::vector(stayed.end() - 4, stayed.end()),
                ElementsAre("first", "second", "first", "second"));
}

TEST_F(Motion, HidingOrRemovingATriggerEndsItsContacts) {
    const Ref<Feeler> a = Trigger("a", 0);
    const Ref<Feeler> b = Trigger("b", 0);
    // Both stand at the same spot throughout, so hiding and showing b is all that can begin or end
    // the contact.
    for (const bool active : {true, false, true}) {
        b->Owner().SetActive(active);
        Play(0.1f);
    }
    EXPECT_THAT(b->felt, ElementsAre("begin a", "end a", "begin a"));
    b->Owner().Remove();
    Play(0.1f);
    // A removed trigger can no longer be asked, but the one left behind must still be told of the
    // end.
    EXPECT_THAT(a->felt, ElementsAre("begin b", "end b", "begin b", "end b"));
}

// Two upright boxes touch when their bounds overlap; any other pair only where their shapes do,
// and a shape squashed to nothing touches and holds nothing, whatever its bounds.
TEST_F(Motion, TriggersTouchWhereTheirShapesOverlapNotJustTheirBounds) {
    // Each case puts the other shape at a place, turn and scale beside a box of 2 by 2 around the
    // origin, and says whether they touch.
    struct Case {
        const char* name;
        const char* other;
        Vec2 at;
        float rotation;
        Vec2 scale;
        bool touches;
    };
    // The box reaches 1 from its centre. A circle of radius 1 at (1.8, 1.8) is about 1.13 from the
    // corner at (1, 1) and misses it, though the bounds overlap. A box turned by 45 degrees
    // reaches 1.41 along the axes: from 2.2 its tip comes to 0.79 and touches the side, but by the
    // corner its flat side, 1 from its centre, falls short of the 1.70 between centre and corner.
    const Case cases[] = {
        {"boxes whose bounds overlap",
         R"("BoxCollider": {"size": [2, 2]})",
         {1.9f, 1.9f},
         0,
         {1, 1},
         true},
        {"a circle by a box's corner",
         R"("CircleCollider": {"radius": 1})",
         {1.8f, 1.8f},
         0,
         {1, 1},
         false},
        {"a circle on a box's side",
         R"("CircleCollider": {"radius": 1})",
         {1.8f, 0},
         0,
         {1, 1},
         true},
        {"a turned box by a box's corner",
         R"("BoxCollider": {"size": [2, 2]})",
         {2.2f, 2.2f},
         45,
         {1, 1},
         false},
        {"a turned box on a box's side",
         R"("BoxCollider": {"size": [2, 2]})",
         {2.2f, 0},
         45,
         {1, 1},
         true},
        {"a box squashed flat", R"("BoxCollider": {"size": [2, 2]})", {0.5f, 0}, 0, {1, 0}, false},
        {"a box squashed to a point",
         R"("BoxCollider": {"size": [2, 2]})",
         {0, 0},
         0,
         {0, 0},
         false},
    };
    for (const Case& each : cases) {
        const Ref<Object> box =
            Build(R"({"components": {"Feeler": {}, "BoxCollider": {"size": [2, 2]}}})");
        const Ref<Object> other = Build(
            fmt::format(R"({{"tag": "other", "components": {{"Feeler": {{}}, {}}}}})", each.other));
        // The box waits at 50 while the other is put in place, so the pair starts apart and
        // contact comes only from the moves below.
        box->SetPosition(Vec2(50, 0));
        other->SetPosition(each.at);
        other->SetLocalRotation(each.rotation);
        other->SetLocalScale(each.scale);
        Play(0.1f);
        // Whichever of the two comes to the other.
        for (Object* moved : {box.Get(), other.Get()}) {
            const Vec3 at = moved->Position();
            moved->SetPosition(at + Vec3(50, 0, 0));
            Play(0.1f);
            // The box always comes back to the origin, while the other returns to where its case
            // put it. The box goes first, so it is in place when the other's turn comes.
            moved->SetPosition(moved == box.Get() ? Vec3(0) : at);
            Play(0.1f);
            EXPECT_EQ(box->Get<Collider>()->IsTouching(*other->Get<Collider>()), each.touches)
                << each.name;
        }
        // Each centre lies outside the box, and no point inside what is squashed.
        EXPECT_EQ(Physics::CollidersAt(each.at).size(), 1u) << each.name;
        box->Remove();
        other->Remove();
        // A step after the removals clears both away before the next case builds its own pair at
        // the same place.
        Play(0.1f);
    }
}

// A collider that listens to nothing feels nothing: it meets those that feel its tag, and comes
// and goes unseen by the rest, however it moves among them.
TEST_F(Motion, AColliderThatFeelsNothingMeetsOnlyThoseThatFeelItsTag) {
    // The rock has a tag and a collider but no Feeler, and starts at the origin on top of both
    // feelers, so the first contact begins without any move.
    const Ref<Object> rock = Build(R"({"tag": "rock", "components": {"BoxCollider": {}}})");
    const Ref<Object> rockFeeler =
        Build(R"({"components": {"Feeler": {}, "BoxCollider": {"feels": ["rock"]}}})");
    const Ref<Object> leafFeeler =
        Build(R"({"components": {"Feeler": {}, "BoxCollider": {"feels": ["leaf"]}}})");
    const Ref<Object> leaf = Build(R"({"tag": "leaf", "components": {"BoxCollider": {}}})");
    leaf->SetPosition(Vec2(30, 0));
    Play(0.1f);
    // Goes away, near, away and near again from the other side. With the contact it was made in,
    // that gives three begins and two ends.
    for (const float x : {20.0f, 0.2f, 20.0f, -0.2f}) {
        rock->SetPosition(Vec2(x, 0));
        Play(0.1f);
        const bool isNear = std::abs(x) < 1;
        EXPECT_EQ(rock->Get<Collider>()->IsTouching(*rockFeeler->Get<Collider>()), isNear) << x;
        EXPECT_FALSE(rock->Get<Collider>()->IsTouching(*leafFeeler->Get<Collider>())) << x;
    }
    // It was made where it is felt.
    EXPECT_THAT(rockFeeler->Get<Feeler>()->felt,
                ElementsAre("begin rock", "end rock", "begin rock", "end rock", "begin rock"));
    EXPECT_THAT(leafFeeler->Get<Feeler>()->felt, testing::IsEmpty());
}

TEST_F(Motion, TriggersMayBeRemovedInTheMiddleOfAContact) {
    // The eater overlaps both neighbours, each 0.8 away, while these are 1.6 apart and do not
    // touch each other.
    Trigger("eater", 0)->eats = true;
    const Ref<Feeler> left = Trigger("left", -0.8f);
    const Ref<Feeler> right = Trigger("right", 0.8f);
    Play(0.2f);
    // Exactly one neighbour is gone: the eater removed the first it met and itself, so the contact
    // due with the second must not remove that one as well. A Ref to a removed object turns false.
    EXPECT_NE(static_cast<bool>(left), static_cast<bool>(right));
}

TEST_F(Motion, ABallBouncesToRestAndRidesOnItsFloor) {
    const Ref<Object> floor = Build(
        R"({"tag": "floor", "components": {"BoxCollider": {"size": [40, 2], "isTrigger": false}}})");
    const Ref<Object> ball = Build(R"({"position": [0, 10, 7], "scale": 2, "components": {
        "Feeler": {}, "Body": {"gravityScale": 3}, "CircleCollider": {"isTrigger": false, "bounciness": 0.5}}})");
    // The ball starts at rest and falls, so only a bounce can give it an upward speed.
    ASSERT_TRUE(PlayUntil([&] { return ball->Get<Body>()->velocity.y > 5; }, 2));
    Play(5);
    // The floor's top is at 1, half its height of 2, and the ball's radius of 0.5 doubles with its
    // scale, so it rests at 1 + 1 = 2.
    EXPECT_NEAR(ball->Position().y, 2, 0.05f);
    // The physics is flat, and the depth the ball was built with must come through untouched.
    EXPECT_EQ(ball->Position().z, 7);
    EXPECT_EQ(ball->Get<Feeler>()->felt.at(1), "bump floor");

    ball->SetParent(floor.Get());
    // The ball sat 2 above the floor's centre, so as its child it goes along to (3, -4 + 2) = (3,
    // -2).
    floor->SetPosition(Vec2(3, -4));
    Play(0.1f);
    EXPECT_LT(Distance(ball->Position(), {3, -2}), 0.05f);
    // The collider must have gone along with the ball. The floor's top is now at -3, so the ball
    // is the only thing at that point.
    EXPECT_EQ(Physics::CollidersAt({3, -2}).size(), 1u);
    // The step after this has to run without the body, which goes while it still rests on the
    // floor that is its parent.
    ball->Remove();
    Play(0.1f);
}

TEST_F(Motion, AnAgentGoesRoundHolesAndArrivesEvenWhereItCannotStand) {
    // The first hole sticks out below the outline and ends at 6, so the only way past it is the
    // gap between 6 and 10. The two holes list their corners in opposite directions, and both must
    // count as holes.
    Build(R"({"components": {"NavMap": {"outline": [[-20, -10], [20, -10], [20, 10], [-20, 10]],
        "holes": [[[-2, -12], [2, -12], [2, 6], [-2, 6]], [[8, -2], [8, 2], [12, 2], [12, -2]]]}}})");
    const Ref<Agent> agent = Build(R"({"components": {"Agent": {}}})")->Get<Agent>();
    int arrivals = 0;
    agent->onArrived = [&arrivals] { ++arrivals; };
    agent->SetPosition(Vec2(-15, -8));
    // Each trip pairs the place asked for with the one reached. (8.5, 0) lies inside the second
    // hole, whose nearest edge is at x = 8, and (-90, 3) lies outside the outline, whose nearest
    // point is (-20, 3). Asking for that twice checks that an agent already there still reports an
    // arrival.
    const std::pair<Vec2, Vec2> trips[] = {
        {{18, -8}, {18, -8}}, {{8.5f, 0}, {8, 0}}, {{-90, 3}, {-20, 3}}, {{-90, 3}, {-20, 3}}};
    for (const auto& [asked, reached] : trips) {
        arrivals = 0;
        agent->SetDestination(asked);
        const auto hasArrived = [&] {
            // This is the condition that PlayUntil asks as it plays, so the agent is checked along
            // the way and not just at its goal.
            EXPECT_TRUE(NavMap::instance->IsWalkable(agent->Position()));
            return arrivals == 1;
        };
        ASSERT_TRUE(PlayUntil(hasArrived, 6));
        EXPECT_LT(Distance(agent->Position(), reached), 0.1f);
    }
    // The last trip with any distance ran from x = 8 to -20, and the trip that went nowhere must
    // not turn the agent.
    EXPECT_TRUE(agent->IsHeadingLeft());
}

TEST_F(Motion, ATweenKeepsItsSpeedAndMayStartTheNext) {
    Object& object = Object::Create("a");
    int completions = 0;
    // The doubled point makes a leg of no length, which must neither take time nor upset the
    // speed. The way is 30 long, so at 10 a second it ends after 3 seconds.
    Tween::MoveAlong(object, {{10, 0, 0}, {10, 0, 0}, {30, 0, 0}}, 10, [&] {
        ++completions;
        // Starts the next tween on the same object from inside the callback of the one that is
        // just ending.
        Tween::MoveAlong(object, {{30, 50, 0}}, 10, [&] { ++completions; });
    });
    Play(2);
    // After 2 seconds at 10 a second the object is at 20, past the doubled point.
    EXPECT_NEAR(object.Position().x, 20, 0.01f);
    Play(2);
    Tween::Stop(object);
    // The stop came 4 seconds in, 1 second into the second tween, so y stays near 10. That tween
    // needed 5 seconds in all, so these 9 would have finished it had it gone on, and completions
    // would be 2.
    Play(9);
    EXPECT_NEAR(object.Position().y, 10, 0.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Motion, ClipsPoseFromRestAndDoNotRestartWhenAskedAgain) {
    AddResource("Clips/Test.json", R"({"states": {
        "Swing": {"length": 2, "next": "Rest", "blend": 0, "hide": ["eye"],
                  "events": [{"at": 0.5, "send": "Hear", "argument": "whoosh"}],
                  "tracks": {"arm": {"rotate": [[0, 0], [2, 90]], "move": [20, 40], "ease": "Linear"}}},
        "Rest": {"loop": true, "when": {"Angry": "Swing"}},
        "Glow": {"layer": 1, "tracks": {"arm": {"scale": 2}}}}})");
    const Ref<Object> rig =
        Build(R"({"components": {"Feeler": {}, "Animator": {"clips": "Clips/Test"}},
                                      "children": {"arm": {"position": [5, 5]}, "eye": {}}})");
    Animator& animator = *rig->Get<Animator>();
    const Object& arm = *rig->Find("arm");
    // Glow runs on layer 1 and Swing on layer 0, so neither replaces the other and the arm shows
    // both.
    animator.Play("Glow");
    for (int frame = 0; frame < 60; ++frame) {
        // Asked for at every frame on purpose: if that restarted the state, its time would never
        // get beyond the first frame.
        animator.Play("Swing");
        Frames();
    }
    // Sixty frames are one second, halfway through the turn from 0 to 90. Clips turn the other way
    // round from objects, hence -45.
    EXPECT_NEAR(arm.LocalRotation(), -45, 0.01f);
    // A clip's move is added to the rest position, 20 of its units to one of the world's and with
    // y pointing down: 5 + 20 / 20 = 6 and 5 - 40 / 20 = 3.
    EXPECT_EQ(arm.LocalPosition(), Vec3(6, 3, 0));
    EXPECT_FALSE(rig->Find("eye")->IsActive());
    animator.speed = 2;
    // The length is told as time that passes for the player: 2 seconds at double speed are 1.
    EXPECT_FLOAT_EQ(animator.Length(), 1);

    Play(1);
    // The second half of Swing is over after half a second at this speed, and its next leads on to
    // Rest. The arm goes back to its own position and the eye returns, while the scale of 2 stays
    // because Glow still runs.
    EXPECT_EQ(animator.State(), "Rest");
    EXPECT_EQ(arm.LocalPosition(), Vec3(5, 5, 0));
    EXPECT_EQ(arm.LocalScale(), Vec2(2));
    EXPECT_TRUE(rig->Find("eye")->IsActive());
    // Rest follows this parameter into Swing. Half a second at double speed is 1 second of the
    // clip, past the event at 0.5, which gives the second whoosh.
    animator.SetBool("Angry", true);
    Play(0.5f);
    EXPECT_THAT(rig->Get<Feeler>()->felt, ElementsAre("whoosh", "whoosh"));

    // Announced beforehand, since the error is logged while Play runs.
    ExpectError("Clips/Test.json: there is no state \"Swign\"");
    animator.Play("Swign");
}

// A loop whose time lands on its length exactly starts again at naught: it neither poses at its
// end nor sends its events of that pass a second time.
TEST_F(Motion, ALoopThatLandsOnItsLengthStartsAgainAtNaught) {
    AddResource("Clips/Test.json", R"({"states": {
        "Spin": {"length": 1, "loop": true, "blend": 0,
                 "events": [{"at": 0.5, "send": "Hear", "argument": "half"}],
                 "tracks": {"arm": {"rotate": [[0, 0], [1, 90]], "ease": "Linear"}}}}})");
    const Ref<Object> rig =
        Build(R"({"components": {"Feeler": {}, "Animator": {"clips": "Clips/Test"}},
                  "children": {"arm": {}}})");
    Animator& animator = *rig->Get<Animator>();
    animator.Play("Spin");
    Frames();
    // Of a length that adds up exactly.
    constexpr float kStep = 0.0625f;
    animator.SetTime(1 - kStep);
    runtime->Frame(kStep);
    // The end pose would be a turn of 90 degrees here, so 0 shows that the loop has begun again.
    EXPECT_EQ(rig->Find("arm")->LocalRotation(), 0);
    // Setting the time jumped over the event at 0.5 without sending it, and the wrap must not send
    // it afterwards.
    EXPECT_THAT(rig->Get<Feeler>()->felt, testing::IsEmpty());
}

// A rig skips its frames only while nothing that they could change is seen. Beside a twin that
// keeps its time at every frame, since a layer of its own keys a piece that only it poses and
// follows a parameter that is never set, after any mix of states that loop, lead on, send events,
// follow parameters, blend or key nothing of the rig, entered at any time and played at any rate,
// both show the same after every frame.
TEST_F(Motion, ARigAtRestShowsWhatOneThatKeepsItsTimeShowsAfterEveryFrame) {
    // No rig here has a tail, which is why it is listed as optional. Elsewhere keys only that
    // piece, so it runs without changing anything that can be seen.
    AddResource("Clips/Test.json", R"({"optional": ["tail"], "states": {
        "Still": {"loop": true},
        "Pause": {"length": 0.5, "next": "Swing"},
        "Wait": {"length": 0.4, "blend": 0.3},
        "Swing": {"length": 0.7, "loop": true, "tracks": {"arm": {"rotate": [[0, 0], [0.7, 90]]}}},
        "Once": {"length": 0.3, "blend": 0.2, "hide": ["eye"],
                 "tracks": {"arm": {"move": [[0, 0, 0], [0.3, 10, 5]]}}},
        "Call": {"length": 0.6, "loop": true,
                 "events": [{"at": 0.3, "send": "Hear", "argument": "call"}]},
        "Listen": {"loop": true, "when": {"Angry": "Swing"}},
        "Elsewhere": {"loop": true, "tracks": {"tail": {"rotate": [[0, 0], [1, 30]]}}},
        "Glow": {"layer": 1, "loop": true, "tracks": {"arm": {"scale": [[0, 1], [1, 2]]}}},
        "Dim": {"layer": 1, "length": 0.2},
        "Ghost": {"layer": 2, "loop": true, "when": {"Never": "Ghost"},
                  "tracks": {"ghost": {"rotate": [[0, 0], [1, 360]]}}}}})");
    const auto rig = [] {
        return Build(R"({"components": {"Feeler": {}, "Animator": {"clips": "Clips/Test"}},
                         "children": {"arm": {"position": [5, 5]}, "eye": {}, "ghost": {}}})");
    };
    const Ref<Object> resting = rig();
    const Ref<Object> keeping = rig();
    // Ghost turns a piece without end on a layer that the changes below never touch, which keeps
    // this rig from ever coming to rest.
    keeping->Get<Animator>()->Play("Ghost");
    const Ref<Object> rigs[] = {resting, keeping};
    // Both have posed, so that both blend into what they enter next.
    for (const Ref<Object>& each : rigs) {
        each->Get<Animator>()->Play("Still");
    }
    Frames();
    // Ghost is left out, so the resting rig never gets it and the other never loses it.
    const std::vector<std::string> states = {"Still", "Pause",  "Wait",      "Swing", "Once",
                                             "Call",  "Listen", "Elsewhere", "Glow",  "Dim"};
    std::mt19937 random(39);
    const auto pick = [&](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    const float lengths[] = {1 / 60.0f, 0.05f, 0.013f, 0.25f};
    bool isAngry = false;
    for (int round = 0; round < 600; ++round) {
        // Everything random is drawn before the loop over the rigs, whether this round uses it or
        // not. Drawing inside it would give the two rigs different changes.
        const std::string& state = states[pick(states.size())];
        const float seconds = static_cast<float>(pick(8)) * 0.1f;
        const size_t change = pick(8);
        const bool toLayer1 = pick(2) == 0;
        // Flips only in the rounds that go on to set it, so the value always matches what the rigs
        // were last told.
        isAngry ^= change == 4 || change == 5;
        const float speed = std::array{0.5f, 1.0f, 2.0f}[pick(3)];
        for (const Ref<Object>& each : rigs) {
            Animator& animator = *each->Get<Animator>();
            switch (change) {
                case 0:
                case 1:
                    animator.Play(state);
                    break;
                case 2:
                    animator.Replay(state, seconds);
                    break;
                case 3:
                    animator.SetTime(seconds, toLayer1 ? 1 : 0);
                    break;
                case 4:
                case 5:
                    animator.SetBool("Angry", isAngry);
                    break;
                case 6:
                    animator.speed = speed;
                    break;
                default:
                    // Hides or shows the whole rig, so it must also catch up properly after time
                    // spent hidden.
                    each->SetActive(!each->IsActiveSelf());
                    break;
            }
        }
        const size_t frames = 1 + pick(4);
        for (size_t frame = 0; frame < frames; ++frame) {
            // One call moves both rigs by the same length. The quarter second is longer than some
            // blends and whole states here, so a single frame can run past several ends.
            runtime->Frame(lengths[pick(std::size(lengths))]);
            const Animator& rests = *resting->Get<Animator>();
            const Animator& keeps = *keeping->Get<Animator>();
            // These two ask the animator itself, and so can catch a rig that rests too early
            // before any difference shows.
            ASSERT_TRUE(rests.RestsOnlyWhenAtRest()) << "round " << round;
            ASSERT_TRUE(rests.IsPosedAsNow()) << "round " << round;
            // Layers 0 and 1 must agree, while layer 2 differs by design because only one rig
            // plays Ghost.
            ASSERT_EQ(rests.State(0), keeps.State(0)) << "round " << round;
            ASSERT_EQ(rests.State(1), keeps.State(1)) << "round " << round;
            // The ghost piece is not compared, as only the keeping rig turns it.
            for (const char* piece : {"arm", "eye"}) {
                const Object& mine = *resting->Find(piece);
                const Object& theirs = *keeping->Find(piece);
                ASSERT_EQ(mine.LocalPosition(), theirs.LocalPosition()) << piece << round;
                ASSERT_EQ(mine.LocalRotation(), theirs.LocalRotation()) << piece << round;
                ASSERT_EQ(mine.LocalScale(), theirs.LocalScale()) << piece << round;
                ASSERT_EQ(mine.IsActiveSelf(), theirs.IsActiveSelf()) << piece << round;
            }
            ASSERT_EQ(resting->Get<Feeler>()->felt, keeping->Get<Feeler>()->felt) << round;
        }
    }
    // Makes sure the random rounds did reach an event. Two lists that stayed empty would agree and
    // prove little.
    EXPECT_THAT(resting->Get<Feeler>()->felt, testing::Contains("call"));
}

TEST_F(Motion, ABlendIntoAMirroredStateTurnsAtOnce) {
    AddResource("Clips/Test.json", R"({"states": {
        "Left": {"loop": true, "tracks": {"look": {"scale": [1.2, 1]}}},
        "Right": {"loop": true, "blend": 0.5, "tracks": {"look": {"scale": [-0.8, 1]}}}}})");
    const Ref<Object> rig = Build(R"({"components": {"Animator": {"clips": "Clips/Test"}},
                                      "children": {"look": {}}})");
    Animator& animator = *rig->Get<Animator>();
    const Object& look = *rig->Find("look");
    animator.Play("Left");
    Play(0.2f);
    animator.Play("Right");
    for (int frame = 0; frame < 30; ++frame) {
        Frames();
        // The sign turns at the first frame of the blend while the size goes from 1.2 to 0.8.
        // Blending the numbers themselves would pass through 0 and squash the piece flat on the
        // way.
        ASSERT_THAT(look.LocalScale().x, testing::AllOf(testing::Le(-0.8f), testing::Ge(-1.2f)));
    }
    Play(0.5f);
    EXPECT_FLOAT_EQ(look.LocalScale().x, -0.8f);
}

// A graphic takes the tints of every piece above it, and gets back its own look once no state
// tints it, through a blend and out of one.
TEST_F(Motion, TintsMultiplyDownTheRigAndFadeBackToRest) {
    AddResource("Clips/Test.json", R"({"states": {
        "Glow": {"loop": true, "blend": 0.5, "tracks": {
            "body": {"tint": "#808080"}, "paw": {"alpha": [[0, 0.5], [1, 0.5]]}}},
        "Rest": {"loop": true, "blend": 0.5}}})");
    const Ref<Object> rig = Build(R"({"components": {"Animator": {"clips": "Clips/Test"}},
        "children": {"body": {"components": {"Graphic": {}},
                              "children": {"paw": {"components": {"Graphic": {}}}}},
                     "tail": {"components": {"Graphic": {}}}}})");
    Animator& animator = *rig->Get<Animator>();
    const Graphic& body = *rig->Find("body")->Get<Graphic>();
    const Graphic& paw = *rig->Find("paw")->Get<Graphic>();
    const Graphic& tail = *rig->Find("tail")->Get<Graphic>();
    // One frame in Rest gives the next state a pose to blend from.
    animator.Play("Rest");
    Frames();
    animator.Play("Glow");
    // Slightly longer than the blend of 0.5, so the full tint is reached.
    Play(0.6f);
    const float grey = 128 / 255.0f;
    EXPECT_NEAR(body.tint.r, grey, 1e-4f);
    // The paw has no grey of its own and takes it from the body above it, while its alpha of 0.5
    // is its own and does not pass up to the body.
    EXPECT_NEAR(paw.tint.r, grey, 1e-4f);
    EXPECT_FLOAT_EQ(paw.tint.a, 0.5f);
    EXPECT_FLOAT_EQ(body.tint.a, 1);
    EXPECT_EQ(tail.tint, Color());
    animator.Play("Rest");
    Frames();
    // One frame into the blend back, the tint must be on its way: lighter than the grey, yet not
    // fully opaque.
    EXPECT_GT(paw.tint.r, grey);
    EXPECT_LT(paw.tint.a, 1);
    Play(0.6f);
    // Compared exactly, as the rest look must come back whole and not merely close to it.
    EXPECT_EQ(body.tint, Color());
    EXPECT_EQ(paw.tint, Color());
}

// A curve keeps of its keys only what its channel poses and its ease reads, and poses between
// two keys as it would with all of them: every part of a move, a scale and a tint, and the slope
// that a smooth curve passes its middle key with, which here adds an eighth of it halfway on.
TEST_F(Motion, EachChannelPosesEveryPartOfItsKeysBetweenThem) {
    // Slide and Hop take the keys of Move through like and change only the ease, so the three
    // differ in nothing but how they pass between keys. The blend of 0 reaches all of them from
    // Still, so no pose leaks into the next case.
    AddResource("Clips/Test.json", R"({"states": {
        "Still": {"length": 2, "blend": 0},
        "Turn": {"like": "Still", "tracks": {"a": {"rotate": [[0, 0], [1, 20], [2, 60]]}}},
        "Move": {"like": "Still",
                 "tracks": {"a": {"move": [[0, 0, 0], [1, 20, 40], [2, 60, 120]]}}},
        "Slide": {"like": "Move", "tracks": {"a": {"ease": "Linear"}}},
        "Hop": {"like": "Move", "tracks": {"a": {"ease": "Step"}}},
        "Grow": {"like": "Still", "tracks": {"a": {"scale": [[0, 1, 1], [1, 2, 3], [2, 4, 7]]}}},
        "Fade": {"like": "Still", "tracks": {"a": {"alpha": [[0, 0], [1, 0.2], [2, 0.6]]}}},
        "Dye": {"like": "Still",
                "tracks": {"a": {"tint": [[0, "#000000"], [1, "#336699"], [2, "#99CCFF"]]}}}}})");
    const Ref<Object> rig = Build(R"({"components": {"Animator": {"clips": "Clips/Test"}},
        "children": {"a": {"components": {"Graphic": {}}}}})");
    Animator& animator = *rig->Get<Animator>();
    const Object& piece = *rig->Find("a");
    const Graphic& graphic = *piece.Get<Graphic>();
    // The values at 1.5, midway between the last two keys. For Turn that is 40 plus an eighth of
    // the slope at the middle key. This slope is 80 / 3, the harmonic mean of the rises of 20 and
    // 40 on either side, which makes about 43.33. Slide has no such extra and gives 40, and Hop
    // holds the middle key's 20. Moves are divided by 20 with y turned over, and turns change
    // sign.
    const struct {
        const char* state;
        float rotation;
        Vec2 position;
        Vec2 scale;
        std::array<float, 4> tint;
    } cases[] = {
        {"Turn", -(40 + 80 / 3.0f / 8), {0, 0}, {1, 1}, {1, 1, 1, 1}},
        {"Move", 0, Vec2(40 + 80 / 3.0f / 8, -(80 + 160 / 3.0f / 8)) / 20.0f, {1, 1}, {1, 1, 1, 1}},
        {"Slide", 0, Vec2(40, -80) / 20.0f, {1, 1}, {1, 1, 1, 1}},
        {"Hop", 0, Vec2(20, -40) / 20.0f, {1, 1}, {1, 1, 1, 1}},
        {"Grow", 0, {0, 0}, {3 + 4 / 3.0f / 8, 5 + 8 / 3.0f / 8}, {1, 1, 1, 1}},
        {"Fade", 0, {0, 0}, {1, 1}, {1, 1, 1, 0.4f + 0.8f / 3 / 8}},
        {"Dye", 0, {0, 0}, {1, 1}, {0.4f + 0.8f / 3 / 8, 0.6f + 0.4f / 8, 0.8f + 0.48f / 8, 1}},
    };
    constexpr float kStep = 0.0625f;
    for (const auto& [state, rotation, position, scale, tint] : cases) {
        SCOPED_TRACE(state);
        animator.Play(state);
        Frames();
        // Set one step short and then run by that step, so the pose at exactly 1.5 comes from an
        // ordinary frame.
        animator.SetTime(1.5f - kStep);
        runtime->Frame(kStep);
        EXPECT_NEAR(piece.LocalRotation(), rotation, 1e-3f);
        EXPECT_NEAR(piece.LocalPosition().x, position.x, 1e-4f);
        EXPECT_NEAR(piece.LocalPosition().y, position.y, 1e-4f);
        EXPECT_NEAR(piece.LocalScale().x, scale.x, 1e-4f);
        EXPECT_NEAR(piece.LocalScale().y, scale.y, 1e-4f);
        EXPECT_NEAR(graphic.tint.r, tint[0], 1e-4f);
        EXPECT_NEAR(graphic.tint.g, tint[1], 1e-4f);
        EXPECT_NEAR(graphic.tint.b, tint[2], 1e-4f);
        EXPECT_NEAR(graphic.tint.a, tint[3], 1e-4f);
    }
}

TEST_F(Motion, AMalformedClipNamesItsFile) {
    // Each text breaks one rule: a length of 0, a state like itself, a misspelt field, an unknown
    // track, keys that go back in time, and a move key with a time but no position.
    for (const char* state :
         {R"({"length": 0})", R"({"like": "A"})", R"({"lenght": 1})",
          R"({"tracks": {"a": {"spin": 1}}})", R"({"tracks": {"a": {"rotate": [[1, 0], [0, 5]]}}})",
          R"({"tracks": {"a": {"move": [[0]]}}})"}) {
        // The same path gets a new text each round, so every load must read it again and fail for
        // its own reason.
        AddResource("Clips/Bad.json", std::string(R"({"states": {"A": )") + state + "}}");
        EXPECT_THAT([] { Clips::Load("Clips/Bad"); }, testing::ThrowsMessage<std::runtime_error>(
                                                          testing::HasSubstr("Clips/Bad.json")))
            << state;
    }
}

}  // namespace
}  // namespace snug
