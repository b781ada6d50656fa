/*
 * Plays the house through scripted input and game time to check how pets pick a need, use floor
 * items, earn stars and experience, and keep their state when the house is entered again. The
 * fixture hands each test one idle, contented pet. A test then lowers a stat, calls the pet or
 * drops it on an item, and lets PlayUntil run until actionType, the animation or the equipment
 * shows the outcome. The helpers work on the shared pet reference, so a test that enters the house
 * a second time has to fetch the pet anew before it goes on.
 */
#include "game/tables/data_holder.h"
#include "house/camera_controller.h"
#include "house/dirt/item_dirty.h"
#include "house/items/eat_item.h"
#include "house/pet/char_scale.h"
#include "house/pickups/star_item.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

using Need = StatValueType;

class Pets : public HousePlayTest {
protected:
    void SetUp() override {
        EnterHouse();
        pet = &FirstPet();
        // The needs are filled only after the pet has reached None, so what the wait has cost it
        // is made good and the test starts from full values.
        ASSERT_TRUE(PlayUntil([&] { return pet->actionType == ActionType::None; }));
        Content(*pet);
    }

    // Xp is left out because it is not a need that runs down: a test below expects it to stay at
    // rareType + 1, and filling it would overwrite that.
    static void Content(CharController& one) {
        for (const Need need : EnumValues<Need>()) {
            if (need != Need::Xp) {
                one.stats.FillValue(need);
            }
        }
    }

    // Takes the first row of the given type, which must be in the pet table, as the search has no
    // other end. The level is set on the stored pet first and LoadSkill called after it, so that
    // the skills fit the level. It does not wait for the gift to open: the pet may still be in
    // Init when it is returned.
    static Ref<CharController> Adopt(PetType type, int level = 0) {
        int row = 0;
        while (DataHolder::Pet(row)->petType != type) {
            ++row;
        }
        const auto one = Game().GetPetObject<CharController>(Game().AddPet(row));
        one->playerPet->level = level;
        one->LoadSkill();
        return one;
    }

    // Lifts it off the rug, and lets go over the item.
    void DropOn(const BaseFloorItem& item) {
        // The finger holds the pet 4 above its position, and the same offset at the end brings the
        // pet, not the finger, over the item. For an item at (20, -8) the drag ends at (20, -4).
        const Vec2 grip(0, 4);
        // OnLove breaks off whatever the pet was doing, a seat included, so that PlaceAt puts a
        // free pet at a known spot for the press to find.
        pet->OnLove();
        pet->PlaceAt({15, -12, 0});
        Do("press " + At(Vec2(pet->Position()) + grip));
        Do("move " + At(Vec2(item.Position()) + grip) + " 0.5");
        // The last second lets the pet land and take its seat or be refused, so callers can check
        // the result straight away.
        Do("wait 1.5\nrelease\nwait 1");
    }

    bool IsSeated() const { return pet->Interaction() == InteractType::Equipment; }
    // None is the state between two actions, so reaching it within 90 seconds shows that the pet
    // is not stuck in the last one.
    bool DecidesAgain() {
        return PlayUntil([&] { return pet->actionType == ActionType::None; }, 90);
    }

    Ref<CharController> pet;
};

TEST_F(Pets, AHungryPetEatsFromItsBowlAndEarnsAStar) {
    const Ref<EatItem> bowl = &Placed<EatItem>(ItemType::Food);
    bowl->Fill();
    const float full = bowl->foodAmount;
    pet->stats.SetValue(Need::Food, 5);
    // The progress towards a star starts so high that this one meal is enough to bring it.
    pet->starValue = 99;
    ASSERT_TRUE(PlayUntil([&] { return pet->anim->State() == "Eat"; }, 120));
    Do("wait 1.1");
    EXPECT_TRUE(pet->iconStatusObject->IsActive());
    EXPECT_EQ(pet->iconStatus, Need::Food);
    EXPECT_EQ(pet->direction, Direction::L);
    ASSERT_TRUE(DecidesAgain());
    EXPECT_GT(pet->stats.GetRatio(Need::Food), 0.4f);
    // The pet's gain has to come out of the bowl: both sides of the meal are checked, the stat
    // above and the amount here.
    EXPECT_LT(bowl->foodAmount, full - 10);
    EXPECT_FALSE(bowl->IsBusy());
    EXPECT_TRUE(Scene::Find<StarItem>());
    EXPECT_GT(pet->playerPet->exp, 0);
}

TEST_F(Pets, AnEmptyBowlFeedsNobodyNeitherChosenNorLandedOn) {
    const Ref<EatItem> bowl = &Placed<EatItem>(ItemType::Food);
    // Nobody has filled the bowl since the house was entered. Were there food in it, the rest of
    // the test would prove nothing.
    ASSERT_FALSE(bowl->CanEat());
    pet->stats.SetValue(Need::Food, 5);
    float food = pet->stats.GetValue(Need::Food);
    float gained = 0;
    const auto watch = [&] {
        // Only rises are added up, because hunger keeps lowering the stat and would hide a small
        // meal. Going from 5 to 4 and then to 4.5 counts as 0.5 gained, though the pet ends lower
        // than it began.
        gained += std::max(pet->stats.GetValue(Need::Food) - food, 0.0f);
        food = pet->stats.GetValue(Need::Food);
        return IsSeated() || pet->anim->State() == "Eat";
    };
    EXPECT_FALSE(PlayUntil(watch, 60));
    DropOn(*bowl);
    // The value remembered by watch dates from before the drop, so a net rise during the drop is
    // still counted by its first call here.
    EXPECT_FALSE(PlayUntil(watch, 10));
    EXPECT_EQ(gained, 0);
    EXPECT_FALSE(bowl->IsBusy());
}

// Each meal pays the bowl's Xp twice, once bit by bit as the pet eats and once more at
// the end, and each star pays what the pet's kind is worth.
TEST_F(Pets, AnItemsXpIsExperienceAndTheXpStatStaysWhatTheKindIsWorth) {
    EatItem& bowl = Placed<EatItem>(ItemType::Food);
    // A kind with rareType 0 is worth 1, one with rareType 2 is worth 3.
    const float worth = static_cast<float>(pet->pet->rareType) + 1;
    const int exp = pet->playerPet->exp;
    constexpr int kMeals = 4;
    for (int meal = 0; meal < kMeals; ++meal) {
        bowl.Fill();
        pet->stats.SetValue(Need::Food, 5);
        ASSERT_TRUE(PlayUntil([&] { return IsSeated() && pet->anim->State() == "Eat"; }, 120));
        ASSERT_TRUE(DecidesAgain());
        EXPECT_EQ(pet->stats.GetValue(Need::Xp), worth);
    }
    // The stars are counted while they still lie in the house, yet their experience is already
    // expected below: it is paid when a star is earned, not when it is picked up.
    const auto stars = static_cast<int>(Scene::FindAll<StarItem>().size());
    ASSERT_GT(stars, 0);
    const float mealXp = 2 * bowl.Row()->addStat.GetValue(Need::Xp);
    // With a worth of 1, three stars and a bowl Xp of 2, this expects 3 * 2 + 4 * 4 = 22. The
    // tolerance of 1 is there because exp is a whole number while a part of a point may still be
    // owed.
    EXPECT_NEAR(pet->playerPet->exp - exp, stars * (worth + 1) + kMeals * mealXp, 1);
}

TEST_F(Pets, OnlyAPetThatHasLearnedItUsesTheToilet) {
    // Level 4 is the last without the skill and level 5 the first with it, so the same pet goes on
    // the floor in the first round and sits on the toilet in the second.
    for (const int level : {4, 5}) {
        pet->playerPet->level = level;
        // Setting the level alone changes only the stored number. OnLevelUp has to follow for the
        // pet to act on it.
        pet->OnLevelUp();
        pet->stats.SetValue(Need::Toilet, 5);
        // Counted anew in each round, since the mess from level 4 may still be lying there at
        // level 5.
        const size_t messes = Scene::FindAll<ItemDirty>().size();
        const auto isAtIt = [&] {
            return pet->anim->State() == "Pee" || pet->anim->State() == "Shit";
        };
        ASSERT_TRUE(
            PlayUntil([&] { return pet->actionType == ActionType::Toilet && isAtIt(); }, 120));
        EXPECT_EQ(IsSeated(), level == 5);
        ASSERT_TRUE(DecidesAgain());
        // What it leaves in the toilet cleans itself up.
        EXPECT_TRUE(level == 5 || Scene::FindAll<ItemDirty>().size() > messes);
    }
}

TEST_F(Pets, LeavingASeatByAnyRoadFreesItAndThePetDecidesAgain) {
    const Ref<BaseFloorItem> bed = &Placed(ItemType::Bed);
    // Taking the bed itself away has to come last, because the other roads need it for their own
    // round.
    const std::function<void()> roads[] = {[&] { Do("tap OnCall"); }, [&] { pet->OnLove(); },
                                           [&] { pet->OnEquipment(Need::Health); },
                                           [&] { Game().UnEquipItem(bed->playerItem->realId); }};
    for (const auto& leave : roads) {
        // Tired again for each road, so that the pet is still asleep when it is made to leave.
        pet->stats.SetValue(Need::Bed, 40);
        DropOn(*bed);
        ASSERT_TRUE(IsSeated());
        EXPECT_EQ(pet->anim->State(), "Sleep");
        leave();
        Do("wait 0.1");
        // The seat has two sides, the pet's equipment and the bed's busy state, and both must be
        // let go. The bed is tested first because the last road removes it, which leaves the
        // reference empty.
        EXPECT_FALSE(IsSeated() || pet->equipment || (bed && bed->IsBusy()));
        EXPECT_TRUE(DecidesAgain());
    }
}

TEST_F(Pets, ASickPetIgnoresTheWhistleAndIsRefusedByABowlButNotByABed) {
    pet->stats.SetValue(Need::Health, 5);
    ASSERT_TRUE(PlayUntil([&] { return pet->anim->State() == "Sick"; }, 120));
    // A healthy pet would go over to OnCall here. The sick one has to stay in Health.
    Do("tap OnCall\nwait 1");
    EXPECT_EQ(pet->actionType, ActionType::Health);
    DropOn(Placed(ItemType::Water));
    EXPECT_FALSE(pet->equipment);
    EXPECT_EQ(pet->actionType, ActionType::Health);
    // The bed is offered to a pet that is still sick, but tired as well, so it has a use for it.
    pet->stats.SetValue(Need::Bed, 40);
    DropOn(Placed(ItemType::Bed));
    EXPECT_EQ(pet->actionType, ActionType::Bed);
    pet->stats.SetValue(Need::Health, 60);
    EXPECT_TRUE(DecidesAgain());
}

TEST_F(Pets, APetIsDrawnByWhereItStandsButInFrontOfAllWhileItIsCarried) {
    const Vec3 bed = Placed(ItemType::Bed).Position();
    // A greater y goes with a greater z: 3 above the bed the pet must get a larger depth than the
    // bed, 3 below it a smaller one.
    for (const float fromBed : {3.0f, -3.0f}) {
        pet->OnLove();
        Do("wait 0.1");
        pet->PlaceAt({15, bed.y + fromBed, 0});
        Do("wait 0.1");
        EXPECT_EQ(pet->Position().z > bed.z, fromBed > 0);
    }
    Do("press CharController\n wait 0.1");
    EXPECT_EQ(pet->Position().z, kForegroundDepth);
    Do("wait 0.5\n release\n wait 0.2");
    // The press never moved, so the pet comes down where the last round had put it, at bed.y - 3,
    // and gets the depth of that spot back.
    EXPECT_NEAR(pet->Position().z, FloorDepth(bed.y - 3), 1);
}

TEST_F(Pets, ACarriedPetLandsOnWhatIsBetweenItsShadowAndTheFinger) {
    const BaseFloorItem& bath = Placed(ItemType::Bath);
    const Vec2 inFront = Vec2(bath.Position()) - Vec2(0, 7);
    pet->OnLove();
    Do("wait 0.1");
    pet->PlaceAt({inFront, 0});
    // For a bath at y -5 the pet stands at -12 and the finger presses at -4, already over the
    // bath. As the finger does not move, the pet must come down without a seat.
    Do("press " + At(inFront + Vec2(0, 8)) + "\n wait 0.5\n release\n wait 0.3");
    EXPECT_FALSE(pet->equipment) << "a finger that stays still aims at nothing";

    pet->stats.SetValue(Need::Bath, 40);
    // The same start, but now the finger travels to the middle of the bath, and the pet has a use
    // for it.
    CarryAndDrop(inFront + Vec2(0, 2), MiddleOf(bath));
    EXPECT_TRUE(PlayUntil([&] { return pet->actionType == ActionType::Bath; }, 1));
}

// The player fills a bowl when the pet or the mouse has emptied it.
TEST_F(Pets, WithFullBowlsAPetGetsThroughAQuarterOfAnHourAndEarnsStars) {
    for (const Need need : {Need::Food, Need::Water, Need::Toilet, Need::Bed, Need::Toy}) {
        pet->stats.SetValue(need, 70);
    }
    float secondsStarved = 0;
    // Called again and again by PlayUntil, so besides looking for sickness it does the player's
    // part and adds up the time spent without food or water.
    const auto isSick = [&] {
        for (const Ref<EatItem>& bowl : Scene::FindAll<EatItem>()) {
            if (!bowl->CanEat()) {
                bowl->Fill();
            }
        }
        // The product is zero as soon as one of the two stats is, so a pet with food but no water
        // counts as starved too.
        const bool isEmpty =
            pet->stats.GetValue(Need::Food) * pet->stats.GetValue(Need::Water) == 0;
        secondsStarved += isEmpty ? Time::Delta() : 0;
        return pet->actionType == ActionType::Health;
    };
    EXPECT_FALSE(PlayUntil(isSick, 900));
    // Out of 900 seconds, less than a fifth may be spent with an empty stat.
    EXPECT_LT(secondsStarved, 180);
    // A level takes ten, and each piece of dirt is worth one.
    EXPECT_GE(Scene::FindAll<StarItem>().size() + Scene::FindAll<ItemDirty>().size(), 9u);
}

// Nobody fills the new player's bowls, so nothing but what they hold may feed the pets.
TEST_F(Pets, AHouseLeftAloneForThreeHoursRunsItsBowlsDryAndItsPetsGoHungry) {
    std::vector<Ref<CharController>> pets = {pet, Adopt(PetType::Cat, 20)};
    float held = 0;
    for (const Ref<EatItem>& bowl : Scene::FindAll<EatItem>()) {
        // Food and water are summed together here, just as the gains of both stats are below, so
        // the two totals can be compared.
        held += bowl->foodAmount;
    }
    std::vector<PetStat> last;
    for (const Ref<CharController>& one : pets) {
        // Holds the last seen values for each pet, in the same order as pets. Only Food and Water
        // are kept up to date.
        last.push_back(one->stats);
    }
    float gained = 0;
    const auto watch = [&] {
        for (size_t i = 0; i < pets.size(); ++i) {
            for (const Need need : {Need::Food, Need::Water}) {
                const float now = pets[i]->stats.GetValue(need);
                // Adds up rises only, per pet and per need, so that three hours of falling stats
                // cannot cover up a meal.
                gained += std::max(now - last[i].GetValue(need), 0.0f);
                last[i].SetValue(need, now);
            }
        }
        // Never true, so PlayUntil runs for the whole 10800 seconds.
        return false;
    };
    PlayUntil(watch, 3 * 3600);
    EXPECT_LE(gained, held);
    for (const Ref<CharController>& one : pets) {
        EXPECT_LT(one->stats.GetRatio(Need::Food), 0.3f);
        EXPECT_LT(one->stats.GetRatio(Need::Water), 0.3f);
    }
}

TEST_F(Pets, ATapOpensThePanelAndPutsThePetBackDown) {
    pet->PlaceAt({15, -6, 0});
    Do("wait 0.1\ntap " + At({15, -2}) + "\nuntil PetInfoPanel 1");
    // A tap starts like a lift and puts the pet into Hold for a moment. It must be out of it again
    // within a second.
    EXPECT_TRUE(PlayUntil([&] { return pet->actionType != ActionType::Hold; }, 1));
    EXPECT_LT(Distance(pet->Position(), {15, -6}), 2);
}

TEST_F(Pets, AnInterruptedFlightEndsOnTheFloorAndAGiftIgnoresTheWhistle) {
    const Ref<CharController> parrot = Adopt(PetType::Parrot);
    Do("wait 1\ntap OnCall\nwait 1");
    // The gift has not been opened yet. A whistle that reached the parrot would have moved it on
    // to OnCall.
    EXPECT_EQ(parrot->actionType, ActionType::Init);
    const auto isHighUp = [&] {
        // Filled on each look, so that no need calls the parrot down before it is high enough.
        Content(*parrot);
        return parrot->Interaction() == InteractType::Fly && parrot->charScale->height > 5;
    };
    ASSERT_TRUE(PlayUntil(isHighUp, 600));
    // Taken before the flight is broken off, as the spot under the parrot is where it should end
    // up.
    const Vec2 below = parrot->GroundPosition();
    parrot->OnLove();
    Do("wait 0.5");
    // A tween left running would go on moving a parrot that no longer flies.
    EXPECT_FALSE(Tween::IsMoving(parrot->Owner()));
    EXPECT_EQ(parrot->Interaction(), InteractType::None);
    EXPECT_LT(Distance(parrot->Position(), below), 3);
}

// Reproduced with the view scrolled up to the roof: the box opened below it, out of sight.
TEST_F(Pets, ANewPetsGiftBoxOpensInView) {
    CameraController& view = *Scene::Find<CameraController>();
    for (const bool isRight : {true, false}) {
        isRight ? view.SetBoundRight() : view.SetBoundLeft();
        // The top of the view's range, at either end of the house, is where a box on the floor is
        // furthest out of sight.
        view.SetPosition(Vec2(view.Position().x, view.boundY.max));
        Do("wait 0.5");
        const auto newcomer = Game().GetPetObject<CharController>(Game().AddPet(0));
        ASSERT_TRUE(PlayUntil([&] { return newcomer->actionType == ActionType::OnGift; }, 20));
        EXPECT_TRUE(Camera::Main()->View().Contains(Vec2(newcomer->Position()))) << isRight;
        Do("wait 1");
        EXPECT_FALSE(view.target) << "the view is the player's again";
    }
}

TEST_F(Pets, AStartledTortoiseStaysOnItsBackUntilItIsCalled) {
    const Ref<CharController> tortoise = Adopt(PetType::Tortoise);
    Game().UnEquipPet(pet->playerPet->realId);
    Do("wait 10");
    tortoise->OnSupprised();
    Do("wait 60");
    EXPECT_EQ(tortoise->actionType, ActionType::Supprised);
    Do("tap OnCall\nwait 1");
    EXPECT_EQ(tortoise->actionType, ActionType::OnCall);
}

TEST_F(Pets, NeedsSurviveARestart) {
    pet->stats.SetValue(Need::Bath, 22);
    // The test asks for no save itself. It only gives the game a little over a second before the
    // house is entered again.
    Do("wait 1.1");
    EnterHouse();
    pet = &FirstPet();
    // The tolerance allows for what the need loses during the wait.
    EXPECT_NEAR(pet->stats.GetValue(Need::Bath), 22, 1);
    EXPECT_TRUE(pet->charObject->Find("dirt_1")->IsActive());
}

// What a meal pays, the level it reaches and the part of a point still owed by a meal cut short
// are all there after a quit, so the level-up is not paid a second time.
TEST_F(Pets, AMealsExperienceAndLevelSurviveARestart) {
    EatItem& bowl = Placed<EatItem>(ItemType::Food);
    const auto eat = [&] {
        bowl.Fill();
        pet->stats.SetValue(Need::Food, 5);
        return PlayUntil([&] { return IsSeated() && pet->anim->State() == "Eat"; }, 120);
    };
    pet->playerPet->exp = 10;
    pet->playerPet->level = 0;
    Game().SavePlayer();
    // Puts the star's progress back to nothing, so that the experience below starts from a known
    // state.
    pet->starValue = 0;
    ASSERT_TRUE(eat());
    ASSERT_TRUE(DecidesAgain());
    ASSERT_EQ(pet->playerPet->level, 1);
    ASSERT_TRUE(eat());
    // One second of eating leaves the meal unfinished, so that a part of a point is still owed
    // when OnLove breaks it off.
    Do("wait 1");
    pet->OnLove();
    ASSERT_FALSE(IsSeated());
    const int exp = pet->playerPet->exp;
    const float unpaid = pet->UnpaidExp();
    // With nothing owed, the comparison after the restart would pass even if the part were lost.
    ASSERT_GT(unpaid, 0.05f);
    Do("wait 1.1");
    EnterHouse();
    pet = &FirstPet();
    EXPECT_EQ(pet->playerPet->exp, exp);
    EXPECT_EQ(pet->playerPet->level, 1);
    EXPECT_FLOAT_EQ(pet->UnpaidExp(), unpaid);
}

// The player keeps the bowls full and the pets well, and blows the whistle now and then.
TEST_F(Pets, FivePetsLiveAnHourWithoutGettingStuck) {
    constexpr double kLongestAction = 240;
    std::vector<Ref<CharController>> pets = {
        pet, Adopt(PetType::Cat, 20), Adopt(PetType::Parrot, 20), Adopt(PetType::Tortoise, 6),
        Adopt(PetType::Rabbit, 12)};
    // For each pet, the action it was last seen in and when that began. The time is what tells a
    // stuck pet from a busy one.
    std::vector<std::pair<ActionType, double>> doing(pets.size(), {ActionType::None, Time::Now()});
    std::set<ActionType> seen;
    // The fixed seed gives the same whistles on each run.
    RandomStream player(7);
    for (const double end = Time::Now() + 3600; Time::Now() < end;) {
        const double whistle = Time::Now() + player.Real(0.1f, 200);
        const auto watch = [&] {
            for (size_t i = 0; i < pets.size(); ++i) {
                if (pets[i]->actionType != doing[i].first) {
                    doing[i] = {pets[i]->actionType, Time::Now()};
                    seen.insert(doing[i].first);
                }
            }
            return Time::Now() >= whistle;
        };
        // The whistle is at most 200 seconds away, so the limit of 201 lets watch end the wait.
        PlayUntil(watch, 201);
        for (size_t i = 0; i < pets.size(); ++i) {
            const CharController& one = *pets[i];
            // Checks the action going on at this moment. One that began 250 seconds ago fails, and
            // its name is printed.
            ASSERT_LT(Time::Now() - doing[i].second, kLongestAction) << EnumName(one.actionType);
            // A pet still in Init is let off, as it has not yet been set down in the house.
            ASSERT_TRUE(Box({-271, -27}, {151, 1}).Contains(one.GroundPosition()) ||
                        one.actionType == ActionType::Init);
            ASSERT_TRUE(one.equipment || one.Interaction() != InteractType::Equipment);
            pets[i]->stats.FillValue(Need::Health);
            pets[i]->stats.FillValue(Need::Physic);
        }
        for (const Ref<EatItem>& bowl : Scene::FindAll<EatItem>()) {
            bowl->Fill();
        }
        for (const Ref<CharController>& one : pets) {
            one->OnCall();
        }
    }
    using enum ActionType;
    // Rules out an hour in which nobody got stuck because nobody did much: these eight actions
    // must each have been seen at least once.
    EXPECT_THAT(seen, testing::IsSupersetOf({Food, Water, Toilet, Bed, Bath, Toy, Patrol, Teased}));
}

}  // namespace
}  // namespace snug
