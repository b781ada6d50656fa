// Pets at play, and the toys that go by themselves.

#include <set>

#include "game/tables/data_holder.h"
#include "house/camera_controller.h"
#include "house/dirt/clean_robot_item.h"
#include "house/dirt/item_dirty.h"
#include "house/pet/char_collider.h"
#include "house/pickups/star_item.h"
#include "house/toys/doll_item.h"
#include "house/toys/toy_ball_item.h"
#include "platform/anim/animator.h"
#include "platform/nav/agent.h"
#include "platform/physics/physics_world.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

using Need = StatValueType;
using Pets = std::vector<Ref<CharController>>;

// Rows of the item table.
constexpr int kBall = 100;
constexpr int kCar = 103;
constexpr int kTeddy = 105;
constexpr int kTinRobot = 111;
constexpr int kTrain = 133;
constexpr int kDustPuck = 138;

// Toys are put here, and several tests measure from here how far a toy has travelled.
constexpr Vec2 kPlaySpot{15, -13};
constexpr float kBored = 40;

// Gives each test a bare room in which nothing happens unless the test causes it. Pets are parked
// in a state in which they choose nothing, and DropOn wakes one and sets it on a toy.
class Toys : public HousePlayTest {
protected:
    // An empty room, with space for every pet and no visits from the pests.
    void SetUp() override {
        EnterWithoutPets();
        Game().myPlayer.level = 20;
        // The loop goes over a copy, so it stays valid even if unequipping an item changes the
        // house's own list.
        for (const Ref<BaseFloorItem>& item : std::vector(House().baseFloorItems)) {
            if (!item->IsFixedItem()) {
                Game().UnEquipItem(item->playerItem->realId);
            }
        }
        Scene::Find("MouseHole")->Remove();
        Scene::Find("Beehive")->Remove();
        // Puts the limit far beyond the time a test plays, so it is not reached.
        House().maxTimeDirty = 1e9f;
    }

    // Gives the player the item and moves it to the play spot, with the view over it so that taps
    // and drags can reach it. Called twice, it puts both toys on the same spot, and the caller has
    // to move them apart.
    Ref<BaseFloorItem> Place(int itemId) {
        BaseFloorItem& toy = Give(itemId);
        toy.SetPosition(kPlaySpot);
        House().activeCamera->SetPosition(Vec2(kPlaySpot.x, 1));
        // A walking toy has an agent with a position of its own, which must be moved along with
        // the toy.
        if (const Ref<WalkingItem> walker = toy.Get<WalkingItem>()) {
            walker->agent->SetPosition(kPlaySpot);
        }
        return &toy;
    }

    // They stand out of the way, wanting nothing, until they are dropped on a toy.
    Pets Adopt(size_t count) {
        Pets pets;
        while (pets.size() < count) {
            pets.push_back(Game().GetPetObject<CharController>(Game().AddPet(0)));
            // Both waits are needed. A new pet is not in OnGift yet, so waiting only for it to
            // leave that state would end at once, before the box has opened.
            PlayUntil([&] { return pets.back()->actionType == ActionType::OnGift; });
            PlayUntil([&] { return pets.back()->actionType != ActionType::OnGift; });
            Park(*pets.back());
        }
        return pets;
    }

    // Fills the needs and then holds the pet in Init, far to the left of the play spot. Init is
    // set after OnLove, since OnLove starts an action of its own.
    static void Park(CharController& pet) {
        for (const Need need : EnumValues<Need>()) {
            if (need != Need::Xp) {
                pet.stats.FillValue(need);
            }
        }
        pet.OnLove();
        pet.actionType = ActionType::Init;
        pet.PlaceAt({-150, -5, 0});
    }

    // Lifts a bored pet off the floor and lets it go over the toy.
    void DropOn(const BaseFloorItem& toy, CharController& pet) {
        const Vec2 grip(0, 4);
        const Vec2 from = Vec2(toy.Position()) + Vec2(-22, 0);
        // Undoes the Init from Park before OnLove is called, so that the pet can act again.
        pet.actionType = ActionType::None;
        pet.OnLove();
        pet.PlaceAt({from, 0});
        pet.stats.SetValue(Need::Toy, kBored);
        Do("wait 0.1\n press " + At(from + grip));
        // With the toy on the play spot, the pet starts at (-7, -13) and the finger goes from (-7,
        // -9) to (15, -9), which brings the pet right over the toy.
        Do("move " + At(Vec2(toy.Position()) + grip) + " 0.2\n wait 1\n release");
        // A failed ASSERT here leaves only DropOn. The test that called it goes on, with the
        // failure noted.
        ASSERT_TRUE(PlayUntil([&] { return pet.actionType == ActionType::Toy; }, 3));
        Do("wait 0.05");
    }

    static void Sell(const BaseFloorItem& item) { Game().SellItem(item.playerItem->realId); }
    static size_t Agents() { return Scene::FindAll<Agent>().size(); }
};

// One case for EveryToy: the kind of toy and what playing with it must look like from outside.
struct Play {
    ToyType type;
    // What a pet is seen doing, and whether it stays on its seat for that.
    const char* clip;
    bool isSeated = false;
    // False for toys that are only watched: the pet's Toy need and its star progress must then
    // stay low, which the test checks just as strictly as a gain.
    bool gainsToy = true;

    // GoogleTest finds this by its name and prints the kind of toy in a failure instead of the raw
    // bytes of the struct.
    friend void PrintTo(const Play& play, std::ostream* out) { *out << EnumName(play.type); }
};

// A new kind of toy needs one line here. Each kind may stand only once, because its name becomes
// the name of the test, and it needs at least one row in the item table.
constexpr Play kPlays[] = {{ToyType::Jump, "Play_Jump"},
                           {ToyType::Ball, "Run_L"},
                           {ToyType::Car, "Run_L"},
                           {ToyType::Doll, "Love", false, false},
                           {ToyType::SpaceShip, "Love", false, false},
                           {ToyType::Wheel, "Run_L", true},
                           {ToyType::Robot, "Love", false, false},
                           {ToyType::Slider, "Play_Slider"},
                           {ToyType::Spring, "Play_Spring", true},
                           {ToyType::Dance, "Play_Dance", true},
                           {ToyType::Swing, "Play_Swing", true},
                           {ToyType::Circle, "Play_Circle"},
                           {ToyType::Fun, "Play_Fun", true},
                           {ToyType::Seesaw, "Play_Seesaw", true},
                           {ToyType::Carrier, "Play_Carrier", true},
                           {ToyType::Sprinkler, "Play_Sprinkler", true},
                           {ToyType::Flying, "Play_Flying", true}};

// Runs the same two tests for each kind of toy in kPlays. Toys comes with its own SetUp, and the
// parameter is added through WithParamInterface.
class EveryToy : public Toys, public testing::WithParamInterface<Play> {
protected:
    // Collects the ids of all toys of this kind. The search ends at the first id without a row, so
    // the table has to be without gaps.
    static std::vector<int> Rows() {
        std::vector<int> rows;
        for (int id = 0; DataHolder::Item(id); ++id) {
            const std::shared_ptr<Item> row = DataHolder::Item(id);
            if (row->itemType == ItemType::Toy && row->toyType == GetParam().type) {
                rows.push_back(id);
            }
        }
        return rows;
    }

    Pets Fill(const BaseFloorItem& toy) {
        // One pet for each seat, as some rides start only when full: three anchor points mean
        // three pets. A toy without anchor points still gets one.
        const Pets players = Adopt(std::max<size_t>(toy.anchorPoints.size(), 1));
        for (const Ref<CharController>& pet : players) {
            DropOn(toy, *pet);
        }
        return players;
    }

    static void Dismiss(const Pets& pets) {
        for (const Ref<CharController>& pet : pets) {
            // A reference whose pet has been sold is empty and is passed over, so a list may be
            // dismissed again after a part of it has gone.
            if (pet) {
                Game().SellPet(pet->playerPet->realId);
            }
        }
    }
};

TEST_P(EveryToy, APetDroppedOnItPlaysGainsAndFreesItsSeat) {
    const Play play = GetParam();
    ASSERT_FALSE(Rows().empty());
    for (const int row : Rows()) {
        SCOPED_TRACE(row);
        const Ref<BaseFloorItem> toy = Place(row);
        EXPECT_EQ(toy->toyType, play.type);
        const Pets players = Fill(*toy);
        // Only the first pet is watched. The others are there to take the remaining seats.
        CharController& pet = *players.front();

        std::set<std::string> clips;
        float furthestFromSeat = 0;
        ASSERT_TRUE(PlayUntil(
            [&] {
                // Clips are gathered on each look, because the expected one may last only a part
                // of the play.
                clips.insert(pet.anim->State());
                // Measured only while the pet holds its seat. For kinds that leave the seat the
                // distance stays 0 and the check below passes by itself.
                if (play.isSeated && pet.equipment) {
                    const Vec3 seat = toy->GetAnchorPoint(&pet)->Position();
                    furthestFromSeat =
                        std::max(furthestFromSeat, glm::length(pet.Position() - seat));
                }
                return pet.actionType != ActionType::Toy;
            },
            120));
        // A ball that was kicked straight up leaves nothing to run after.
        const bool isDud =
            play.type == ToyType::Ball && std::abs(toy->Position().x - kPlaySpot.x) < 4;
        // A ball kicked from x 15 that ends at 17 moved less than 4, so the running clip is not
        // asked for. One that ends at 22 needs it.
        EXPECT_TRUE(clips.contains(play.clip) || isDud);
        EXPECT_LT(furthestFromSeat, 1e-3f);
        // Compares both ways: from 40 the need must rise above 60 for toys that gain, and must not
        // for the others.
        EXPECT_EQ(pet.stats.GetValue(Need::Toy) > kBored + 20, play.gainsToy);
        EXPECT_EQ(pet.starValue > 20, play.gainsToy);
        EXPECT_FALSE(pet.equipment);
        EXPECT_FALSE(toy->IsPetAnchor(&pet));
        EXPECT_TRUE(House().IsInBound(AreaType::All, pet.Position()));
        // Pets and toy have to go before the next row, which uses the same spot. The pet reference
        // is not to be used after this.
        Dismiss(players);
        Sell(*toy);
    }
}

TEST_P(EveryToy, SellingItOrItsPetDuringPlayLeavesNobodyStuck) {
    Ref<BaseFloorItem> toy = Place(Rows().front());
    Pets players = Fill(*toy);
    Do("wait 0.7");
    // Sells the last pet to sit down while the others play on. The toy has to notice the empty
    // place and stop.
    Dismiss({players.back()});
    Do("wait 6");
    EXPECT_FALSE(toy->IsActive());
    // The list still holds the pet sold above, whose reference is empty by now.
    Dismiss(players);
    EXPECT_TRUE(toy->pets.empty());
    Sell(*toy);

    toy = Place(Rows().front());
    players = Fill(*toy);
    Do("wait 0.7");
    // The other way round: the toy goes while the pets are on it.
    Sell(*toy);
    for (const Ref<CharController>& pet : players) {
        // Without this the pets would still want to play. With the need filled, Patrol shows that
        // they are free again.
        pet->stats.FillValue(Need::Toy);
    }
    for (const Ref<CharController>& pet : players) {
        EXPECT_TRUE(PlayUntil([&] { return pet->actionType == ActionType::Patrol; }, 120));
        // Swings, flights and the like turn and lift a pet and may hide its shadow. Losing the toy
        // halfway must not leave it tilted, without a shadow or off the floor.
        EXPECT_EQ(pet->Owner().Rotation(), 0);
        EXPECT_TRUE(pet->shadow->IsActive());
        EXPECT_LE(pet->GroundPosition().y, 0);
    }
    // One agent is left for each pet, so the sold toy has left none of its own behind.
    EXPECT_EQ(Agents(), players.size());
}

// The name generator turns each case into its toy's name, so a single kind can be picked out with
// a test filter.
INSTANTIATE_TEST_SUITE_P(Toys, EveryToy, testing::ValuesIn(kPlays),
                         [](const auto& info) { return EnumName(info.param.type); });

TEST_F(Toys, ARideWaitsForAllItsRidersAndStopsWhenOneLeaves) {
    const Pets pets = Adopt(3);
    const Ref<BaseFloorItem> train = Place(kTrain);
    DropOn(*train, *pets[0]);
    DropOn(*train, *pets[1]);
    Do("wait 1");
    // Two of three riders are seated, so they wait and the train must not have moved at all.
    EXPECT_EQ(pets[0]->anim->State(), "Wait_Carrier");
    EXPECT_EQ(Vec2(train->Position()), kPlaySpot);

    DropOn(*train, *pets[2]);
    Do("wait 1");
    EXPECT_GT(Distance(train->Position(), kPlaySpot), 1);
    // The pets sit still while the train turns, so their direction has to be taken from it.
    EXPECT_EQ(pets[0]->direction, train->Get<WalkingItem>()->direction);

    pets[1]->OnCall();
    // The train gets a moment to notice that a rider has left before its resting place is noted.
    Do("wait 0.1");
    const Vec3 stop = train->Position();
    Do("wait 1");
    EXPECT_EQ(train->Position(), stop);
    EXPECT_TRUE(train->obstructItem->IsRunning());
}

TEST_F(Toys, ALoneRiderGivesUpWithoutAStar) {
    const Ref<CharController> pet = Adopt(1).front();
    const Ref<BaseFloorItem> train = Place(kTrain);
    DropOn(*train, *pet);
    // Bored enough to stay for longer than it will wait.
    pet->OnLove();
    pet->stats.SetValue(Need::Toy, 5);
    // The pet has to go back to the train by itself after OnLove. The isAbort part keeps the wait
    // from ending on the ride that was just broken off.
    ASSERT_TRUE(PlayUntil([&] { return pet->anim->State() == "Wait_Carrier" && !pet->isAbort; }));
    Do("wait 15.5");
    // Nobody has blown the whistle in this test: the pet enters OnCall by itself when its wait
    // runs out.
    EXPECT_EQ(pet->actionType, ActionType::OnCall);
    EXPECT_EQ(pet->starValue, 0);
    EXPECT_TRUE(train->pets.empty());
}

// A collider is placed again only when something at or above it has moved flat, and a rig is posed
// only when its time moves over curves of its own pieces: with pets at play among toys that go by
// themselves, a ball in flight, items carried about and given new depths, what the physics holds
// after every step and what every rig holds after every frame is what full passes would make now.
TEST_F(Toys, APlayingHouseHoldsWhatFullPassesWouldMakeOfItAfterEveryStep) {
    // The subscribed functions share these counts through a shared_ptr, so the counts stay alive
    // for as long as a subscriber can still be called.
    struct Checks {
        int steps = 0;
        int frames = 0;
        std::vector<std::string> wrong;
    };
    const auto checks = std::make_shared<Checks>();
    const Pets pets = Adopt(3);
    // The order matters further down, where toys[0] is the teddy and toys[1] the ball.
    const std::vector<Ref<BaseFloorItem>> toys = {Place(kTeddy), Place(kBall), Place(kCar),
                                                  Place(kTinRobot), Place(kTrain)};
    for (size_t i = 0; i < toys.size(); ++i) {
        // Spreads the toys 14 apart in one row, at x -15, -1, 13, 27 and 41, as Place has put them
        // all on one spot.
        toys[i]->SetPosition(kPlaySpot + Vec2(-30 + 14 * static_cast<float>(i), 0));
    }
    const PhysicsWorld& world = Runtime::Service<PhysicsWorld>();
    // After the world's own step, which subscribed first.
    Runtime::Subscribe(Phase::FixedStep, [checks, &world] {
        ++checks->steps;
        for (const Collider* collider : world.Colliders()) {
            if (!world.IsInStep(*collider)) {
                checks->wrong.push_back("collider of " + collider->Owner().name);
            }
        }
    });
    // Once the pets have put their patches, and before they stand anywhere new.
    Runtime::Subscribe(Phase::Move, [checks] {
        for (const Ref<CharCollider>& patch : Scene::FindAll<CharCollider>()) {
            const Vec2 at(patch->Position());
            const Vec2 ground = patch->character->GroundPosition();
            // A running patch must share the pet's x and may lie above its ground point, but not
            // below it. With the ground at (10, -5), a patch at (10, -4) is right, and one at (10,
            // -6) or (11, -5) is wrong.
            if (patch->IsRunning() &&
                (std::abs(at.x - ground.x) > 1e-3f || at.y < ground.y - 1e-3f)) {
                checks->wrong.push_back("patch of " + patch->character->Owner().name);
            }
        }
    });
    Runtime::Subscribe(Phase::FrameEnd, [checks] {
        ++checks->frames;
        for (const Ref<Animator>& animator : Scene::FindAll<Animator>()) {
            if (!animator->IsPosedAsNow() || !animator->RestsOnlyWhenAtRest()) {
                checks->wrong.push_back("rig of " + animator->Owner().name);
            }
        }
    });
    // The seed fixes the order of moves, so a failure comes back on the next run.
    RandomStream player(39);
    // A ball in flight is solid, and bumps into its floor.
    toys[1]->OnActive();
    // Stops at the first wrong entry, since the same fault would otherwise be listed again for
    // each later step.
    for (int move = 0; move < 40 && checks->wrong.empty(); ++move) {
        // The upper bound is left out of the draw, so the size itself never comes up as an index.
        const BaseFloorItem& toy = *toys[size_t(player.Int(0, int(toys.size())))];
        CharController& pet = *pets[size_t(player.Int(0, int(pets.size())))];
        // Draws 0 to 4, so each of the five moves is equally likely, the default standing for 4.
        switch (player.Int(0, 5)) {
            case 0:
                Tap(MiddleOf(toy));
                toys[1]->OnActive();
                break;
            case 1:
                // Over the toy, which it may or may not take to.
                pet.stats.SetValue(Need::Toy, kBored);
                CarryAndDrop(Vec2(pet.Position()) + Vec2(0, 4), MiddleOf(toy));
                break;
            case 2:
                CarryAndDrop(MiddleOf(toy), MiddleOf(toy) + Vec2(player.Real(-8, 8), 0));
                break;
            case 3:
                // Depth alone, which places no collider again.
                toys[0]->Owner().SetZ(player.Real(-50, 50));
                pet.Owner().SetZ(player.Real(-50, 50));
                break;
            default:
                pet.PlaceAt({kPlaySpot + Vec2(player.Real(-20, 20), player.Real(-3, 3)), 0});
                break;
        }
        // Uneven waits let the next move fall in the middle of a play, a drive or a flight as well
        // as after it.
        Do(fmt::format("wait {}", player.Real(0.05f, 1.5f)));
    }
    EXPECT_THAT(checks->wrong, testing::IsEmpty());
    // An empty list proves something only if the checks did run, so both must have been called
    // hundreds of times.
    EXPECT_GT(checks->steps, 500);
    EXPECT_GT(checks->frames, 600);
}

TEST_F(Toys, ATappedBallBouncesOnItsLineAndComesToRestInTheRoom) {
    const Ref<BaseFloorItem> ball = Place(kBall);
    Do("wait 0.1");
    Tap(ball->Position());
    for (int kick = 0; kick < 30; ++kick) {
        ASSERT_TRUE(ball->IsActive());
        // The line is the height the ball was last put down at. It is read anew for each kick,
        // because the ball may come to rest elsewhere.
        const float line = ball->lastPosition.y;
        float lowest = line;
        ASSERT_TRUE(PlayUntil(
            [&] {
                // Only the flight counts: once the ball is at rest, its position no longer changes
                // the lowest point.
                lowest = ball->IsActive() ? std::min(lowest, ball->Position().y) : lowest;
                return !ball->IsActive();
            },
            5.2f));
        EXPECT_GT(lowest, line - 1);
        EXPECT_TRUE(House().IsInBound(AreaType::Room, ball->Position()));
        Do("wait 0.1");
        // Kicks the ball for the next round. The first kick was the tap before the loop.
        ball->OnActive();
    }
}

TEST_F(Toys, TwoBallsInFlightEachKeepToTheirOwnLine) {
    const Ref<BaseFloorItem> near = Place(kBall);
    near->SetPosition(Vec2(15, -18));
    const Ref<BaseFloorItem> far = Place(kBall);
    far->SetPosition(Vec2(25, -10));
    Do("wait 0.1");
    near->OnActive();
    far->OnActive();
    Do("wait 0.2");
    // However low the kick was, it now comes down from above the other ball's line.
    near->SetPosition(Vec2(15, 0));
    EXPECT_TRUE(PlayUntil([&] { return near->Position().y < -17; }, 4));
}

TEST_F(Toys, ATappedCarDrivesOffAndParks) {
    const Ref<BaseFloorItem> car = Place(kCar);
    Tap(MiddleOf(*car));
    EXPECT_TRUE(car->IsActive());
    // The car has to stop by itself, and the next check makes sure it did so somewhere else.
    EXPECT_TRUE(PlayUntil([&] { return !car->IsActive(); }, 90));
    EXPECT_GT(Distance(car->Position(), kPlaySpot), 1);
}

TEST_F(Toys, ADollsLullabyIsSwitchedByTapsBetweenItsPerformances) {
    const Ref<DollItem> doll = Place(kTeddy)->Get<DollItem>();
    Tap(MiddleOf(*doll));
    // The second tap comes while the doll is still performing and must change nothing, so the doll
    // stays on.
    Tap(MiddleOf(*doll));
    EXPECT_TRUE(doll->isOn);
    // By now the performance is over, and the next tap counts again.
    Do("wait 3.5");
    Tap(MiddleOf(*doll));
    EXPECT_FALSE(doll->isOn);
}

TEST_F(Toys, TheToyRobotCollectsEveryStarWithOneDanceEach) {
    const Ref<BaseFloorItem> robot = Place(kTinRobot);
    const int exp = Game().myPlayer.exp;
    House().SpawnStar({-20, -20, 0}, 1);
    House().SpawnStar({50, -4, 0}, 1);
    Tap(MiddleOf(*robot));
    int dances = 0;
    bool wasDancing = false;
    ASSERT_TRUE(PlayUntil([&] {
        const bool isDancing = robot->animator->State().starts_with("Dance_");
        // Counts the start of a dance, not the frames it lasts: dancing, dancing, walking, dancing
        // makes two.
        dances += isDancing && !wasDancing;
        wasDancing = isDancing;
        return !robot->IsActive();
    }));
    EXPECT_EQ(dances, 2);
    // Each of the two stars was spawned with a worth of 1, and it goes to the player, not to a
    // pet.
    EXPECT_EQ(Game().myPlayer.exp, exp + 2);
    EXPECT_FALSE(Scene::Find<StarItem>());
}

TEST_F(Toys, APressStopsTheToyRobotForGood) {
    const Ref<BaseFloorItem> robot = Place(kTinRobot);
    Tap(MiddleOf(*robot));
    Do("wait 0.5");
    Tap(MiddleOf(*robot));
    // The place is noted right after the second tap, so a robot that rolled on even a little would
    // fail.
    const Vec3 stop = robot->Position();
    Do("wait 2");
    EXPECT_FALSE(robot->IsActive());
    EXPECT_EQ(robot->Position(), stop);
}

TEST_F(Toys, TheCleaningRobotCleansTheHouseAndSwitchesOff) {
    const Ref<CleanRobotItem> robot = Place(kDustPuck)->Get<CleanRobotItem>();
    House().SpawnPee({-20, -20, 0}, 30);
    // More than one turn's work.
    House().SpawnShit({50, -4, 0}, 15 * robot->clean);
    Tap(MiddleOf(*robot));
    ASSERT_TRUE(PlayUntil([&] { return robot->robotState == AnimalState::Idle; }, 600));
    EXPECT_FALSE(Scene::Find<ItemDirty>());
    // One star for each piece of dirt, even though the second took more than one turn to clean.
    EXPECT_EQ(Scene::FindAll<StarItem>().size(), 2u);
}

TEST_F(Toys, TheCleaningRobotEarnsNothingForDirtThatHasGone) {
    const Ref<CleanRobotItem> robot = Place(kDustPuck)->Get<CleanRobotItem>();
    House().SpawnPee({-20, -20, 0}, 30);
    Tap(MiddleOf(*robot));
    Do("wait 0.5");
    // The dirt goes while the robot is already at work on it. The robot still has to find its way
    // back to Idle, and without a reward.
    Scene::Find<ItemDirty>()->Owner().Remove();
    ASSERT_TRUE(PlayUntil([&] { return robot->robotState == AnimalState::Idle; }, 600));
    EXPECT_FALSE(Scene::Find<StarItem>());
}

TEST_F(Toys, ASoldRobotTakesItsAgentAndItsSoundAlong) {
    for (const int row : {kTinRobot, kDustPuck}) {
        const Ref<BaseFloorItem> robot = Place(row);
        // Dirt close by gives the cleaning robot something to do, so that it is sold in the middle
        // of its work.
        House().SpawnPee({kPlaySpot + Vec2(8, 0), 0}, 100);
        Tap(MiddleOf(*robot));
        Do("wait 2");
        Sell(*robot);
        Do("wait 5");
        // There are no pets in this test, so an agent found here could only have been left by the
        // robot.
        EXPECT_EQ(Agents(), 0u);
        EXPECT_FALSE(Scene::Find("Sound"));
    }
}

}  // namespace
}  // namespace snug
