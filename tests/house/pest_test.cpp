// The mouse, the bee and the vase.

#include "game/tables/data_holder.h"
#include "house/items/eat_item.h"
#include "house/pests/bee_controller.h"
#include "house/pests/mouse_controller.h"
#include "house/props/base_drag_item.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

// Gives quick access to the two pests and the food bowl, and a pet that stays put as a target.
// Mouse and bee run on their own timers, so tests either wait for a state with a time limit or
// call Spawn to skip the wait.
class Pests : public HousePlayTest {
protected:
    // Looks the pest up on every call, so it stays right after a restart, but it must not be used
    // while the scene has none.
    static MouseController& Mouse() { return *Scene::Find<MouseController>(); }
    static BeeController& Bee() { return *Scene::Find<BeeController>(); }
    static EatItem& Bowl() { return Placed<EatItem>(ItemType::Food); }

    // Plays on until the mouse is in the given state. False means that the time ran out, which
    // some tests expect.
    bool MouseGetsTo(MouseState state, float seconds = 60) {
        return PlayUntil([state] { return Mouse().state == state; }, seconds);
    }

    // The first pet, which stands still in the middle of the room.
    CharController& Statue() {
        EnterWithPet();
        FirstPet().OnLove();
        // Set after OnLove, so that the pet is left in an action from which it does not wander
        // off.
        FirstPet().actionType = ActionType::Init;
        FirstPet().PlaceAt({15, -12, 0});
        return FirstPet();
    }
};

TEST_F(Pests, TheMouseComesByItselfEmptiesTheBowlAndGoesHome) {
    EnterWithoutPets();
    Bowl().Fill();
    EXPECT_FALSE(Mouse().body->IsActive());
    ASSERT_TRUE(MouseGetsTo(MouseState::Eat));
    ASSERT_TRUE(MouseGetsTo(MouseState::Run));
    EXPECT_FALSE(Bowl().CanEat());
    ASSERT_TRUE(MouseGetsTo(MouseState::Idle));
    EXPECT_FALSE(Mouse().body->IsActive());
    EXPECT_EQ(Mouse().Position(), Mouse().originalPosition);
    // Passes by running out of time: for 59 seconds after a finished visit the mouse must not set
    // out again.
    EXPECT_FALSE(MouseGetsTo(MouseState::Seek, 59));
}

TEST_F(Pests, ATapChasesTheMouseOffAndPays) {
    EnterWithoutPets();
    Bowl().Fill();
    ASSERT_TRUE(MouseGetsTo(MouseState::Eat));
    const int coins = Game().GetCoin();
    Tap(MiddleOf(Mouse()));
    EXPECT_EQ(Mouse().state, MouseState::Run);
    // Chased off in mid-meal, the mouse leaves food behind, unlike in the visit that it finishes.
    EXPECT_TRUE(Bowl().CanEat());
    EXPECT_TRUE(Game().GetCoin() == coins + 1 || Game().GetCoin() == coins + 2);
}

TEST_F(Pests, AMouseThatFindsNoBowlTriesAgainAtItsNextVisit) {
    EnterWithoutPets();
    const int bowl = Bowl().playerItem->realId;
    Game().UnEquipItem(bowl);
    // A visit that finds no bowl never shows the mouse at all.
    EXPECT_FALSE(PlayUntil([] { return Mouse().body->IsActive(); }, 40));
    Game().EquipItem(bowl);
    // Comes within 31 seconds of the bowl's return, well before the pause that follows a finished
    // visit would be over.
    ASSERT_TRUE(MouseGetsTo(MouseState::Seek, 31));
    // Taken away again while the mouse is on its way, which must still end at home.
    Game().UnEquipItem(bowl);
    EXPECT_TRUE(MouseGetsTo(MouseState::Idle, 90));
}

TEST_F(Pests, AStrollingDogScaresTheMouseAndChasesIt) {
    EnterWithPet();
    Bowl().Fill();
    CharController& dog = FirstPet();
    // The mouse is noticed by a dog on patrol with nothing else to do, so the test waits for that
    // before it spawns one.
    ASSERT_TRUE(PlayUntil([&] {
        return dog.actionType == ActionType::Patrol && dog.Interaction() == InteractType::None;
    }));
    Mouse().Spawn();
    dog.PlaceAt(Mouse().Position() + Vec3(5, 0, 0));
    ASSERT_TRUE(PlayUntil([&] { return dog.anim->State() == "Run_Angry_L"; }, 1));
    EXPECT_EQ(Mouse().state, MouseState::Run);
    EXPECT_TRUE(PlayUntil([&] { return dog.actionType != ActionType::Mouse; }, 60));
}

// The player may put the bowl away while the mouse eats, or sell the pet that is chasing it.
TEST_F(Pests, AMouseGoesHomeWhenItsBowlOrItsHunterGoes) {
    EnterWithPet();
    // A Ref and not a reference, because the dog is sold below and the test then asks whether it
    // is gone.
    const Ref<CharController> dog = &FirstPet();
    dog->OnLove();
    dog->actionType = ActionType::Init;
    // Parked far to the left, where it cannot scare the mouse before the bowl is taken.
    dog->PlaceAt({-150, -5, 0});
    const int bowl = Bowl().playerItem->realId;
    Bowl().Fill();
    ASSERT_TRUE(MouseGetsTo(MouseState::Eat));
    Game().UnEquipItem(bowl);
    EXPECT_TRUE(MouseGetsTo(MouseState::Run, 1));
    ASSERT_TRUE(MouseGetsTo(MouseState::Idle));

    Game().EquipItem(bowl);
    // Gives the bowl that was put back time to start before it is filled.
    Do("wait 0.5");
    Bowl().Fill();
    // With every need met the dog has no reason to seek out furniture, so it goes on patrol.
    for (const StatValueType need : EnumValues<StatValueType>()) {
        if (need != StatValueType::Xp) {
            dog->stats.FillValue(need);
        }
    }
    dog->actionType = ActionType::None;
    ASSERT_TRUE(PlayUntil([&] {
        return dog->actionType == ActionType::Patrol && dog->Interaction() == InteractType::None;
    }));
    Mouse().Spawn();
    dog->PlaceAt(Mouse().Position() + Vec3(5, 0, 0));
    ASSERT_TRUE(PlayUntil([&] { return dog->actionType == ActionType::Mouse; }, 1));
    // Kept apart from the dog, to see that its agent leaves the scene along with it.
    const Ref<Agent> agent = dog->agent;
    Game().SellPet(dog->playerPet->realId);
    Do("wait 0.1");
    EXPECT_FALSE(dog);
    EXPECT_FALSE(agent);
    EXPECT_TRUE(MouseGetsTo(MouseState::Idle, 60));
}

TEST_F(Pests, TheBeeStingsTwoOrThreeTimesAndGoesHome) {
    CharController& pet = Statue();
    // Stops the everyday loss of this stat, so the whole drop measured below comes from the sting.
    House().reduceStat.SetValue(StatValueType::Physic, 0);
    const float before = pet.stats.GetValue(StatValueType::Physic);
    ASSERT_TRUE(PlayUntil([] { return Bee().fight == 1; }, 60));
    const float hurt = before - pet.stats.GetValue(StatValueType::Physic);
    // The first sting takes 30 to 49. The inner parentheses keep the comma in the braces from
    // splitting the macro's arguments.
    EXPECT_TRUE((Range{30, 49}.Contains(hurt))) << hurt;
    ASSERT_TRUE(PlayUntil([] { return Bee().state == BeeState::Idle; }, 60));
    EXPECT_EQ(Bee().fight, Bee().maxCount + 1);
}

TEST_F(Pests, ThreeTapsSendTheBeeHomeAndCountForTheBeeAlone) {
    EnterWithoutPets();
    // Returns the highest count among the player's tap achievements for this animal, or 0 when
    // there is none. Several rows may follow the same animal.
    const auto taps = [](AnimalType animal) {
        int amount = 0;
        for (const auto& achivement : Game().myPlayer.playerAchivements) {
            const auto row = DataHolder::Achivement(achivement->achivementId);
            if (row->achivementType == AchivementType::Tap_Animal && row->animalType == animal) {
                amount = std::max(amount, achivement->amount);
            }
        }
        return amount;
    };
    Bee().Spawn();
    const int coins = Game().GetCoin();
    for (int tap = 0; tap < 3; ++tap) {
        // Waits until the bee is over the part of the room in view, where the tap can reach it.
        ASSERT_TRUE(PlayUntil([] { return Range{-25, 55}.Contains(Bee().Position().x); }));
        EXPECT_NE(Bee().state, BeeState::Run);
        Tap(MiddleOf(Bee()));
    }
    EXPECT_EQ(Bee().state, BeeState::Run);
    // At least two coins a tap on average.
    EXPECT_GE(Game().GetCoin(), coins + 6);
    EXPECT_EQ(taps(AnimalType::Bee), 3);
    EXPECT_EQ(taps(AnimalType::Mouse), 0);
    EXPECT_TRUE(PlayUntil([] { return Bee().state == BeeState::Idle; }, 2));
}

TEST_F(Pests, TheBeeFliesInAtItsOwnPaceOnEveryVisit) {
    EnterWithoutPets();
    // The second visit matters most: speed left over from the first would show as a faster entry.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(PlayUntil([] { return Bee().state == BeeState::Idle; }, 120));
        Bee().Spawn();
        Vec3 last = Bee().Position();
        float fastest = 0;
        ASSERT_TRUE(PlayUntil(
            [&] {
                // Measures the distance flown since the last check against the frame's length, so
                // the condition doubles as a speed meter. The last position must be updated after
                // the measurement.
                fastest = std::max(fastest, Distance(Bee().Position(), last) / Time::Delta());
                last = Bee().Position();
                return Bee().state != BeeState::Enter;
            },
            60));
        EXPECT_LE(fastest, Bee().initSpeed * 1.01f) << visit;
    }
}

TEST_F(Pests, TheBeeGoesHomeWhenItsTargetIsSold) {
    const CharController& pet = Statue();
    ASSERT_TRUE(PlayUntil([] { return Bee().state == BeeState::Seek; }, 60));
    // Sold while the bee is already on its way, so the bee has to cope with a target that
    // vanishes.
    Game().SellPet(pet.playerPet->realId);
    EXPECT_TRUE(PlayUntil([] { return Bee().state == BeeState::Idle; }, 30));
}

TEST_F(Pests, NeitherTheLoginPanelNorAGiftBoxIsVisited) {
    Launch();
    Do("until OnQuickLogin\n wait 40");
    // Both clocks must still be at zero after 40 seconds at the login panel.
    EXPECT_EQ(Mouse().time + Bee().time, 0);
    Do("tap OnQuickLogin\n until GiftBox");
    // Called directly instead of waiting for the timer. With only a gift box there the bee finds
    // no target and turns for home.
    Bee().Seek();
    EXPECT_EQ(Bee().state, BeeState::Run);
}

TEST_F(Pests, ADroppedVaseBreaksOnceAndReturnsWithItsShadow) {
    EnterWithoutPets();
    const Ref<BaseDragItem> vase = Scene::Find<BaseDragItem>();
    const Vec3 home = vase->Position();
    const Vec2 grip = MiddleOf(*vase);
    Do("press " + At(grip) + "\n move " + At(grip + Vec2(0, 8)) + " 0.3\n wait 0.1");
    EXPECT_NEAR(vase->height, 8, 0.2f);
    // Lowered while in the air, it comes forward.
    Do("move " + At(grip + Vec2(10, 0)) + " 0.3\n wait 0.1");
    // The pointer drops by 8, but the vase keeps its height above the ground, so the ground point
    // under it, marked by the shadow, moves 8 forward.
    EXPECT_NEAR(vase->shadow->Position().y, home.y - 8, 0.4f);

    Do("release");
    ASSERT_TRUE(PlayUntil([&] { return vase->state == ItemDragState::Hited; }, 2));
    EXPECT_EQ(vase->anim->State(), "Break");
    // It lands where the shadow was, not on the line it was lifted from.
    EXPECT_NEAR(vase->Position().y, home.y - 8, 0.4f);
    ASSERT_TRUE(PlayUntil([&] { return vase->state == ItemDragState::None; }, 5));
    EXPECT_EQ(vase->Position(), home);
    // The shadow follows in a later update, so it gets a moment to catch up with the vase.
    Do("wait 0.1");
    EXPECT_EQ(Vec2(vase->shadow->Position()), Vec2(home));
}

}  // namespace
}  // namespace snug
