/*
 * Plays a new player's first session as a single test, from the login through feeding, sleep,
 * moving furniture, cleaning, fruit and medicine to a restart. The steps share one running game,
 * and each goes on from what the one before it left, so they cannot be reordered or run alone.
 * Needs are set directly to steer the pet towards the thing a step is about. The last step notes
 * the state, launches the game again and compares.
 */
#include "house/dirt/item_dirty.h"
#include "house/items/eat_item.h"
#include "house/items/first_aid_item.h"
#include "house/items/fruit_item.h"
#include "house/pickups/star_item.h"
#include "platform/anim/animator.h"
#include "platform/gfx/camera.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

// One story, in the order of its steps. Everything is done by taps and drags; only the waits for
// a need to run low and for a fruit tree to be on sale are skipped.
class FirstMinutes : public HousePlayTest {
protected:
    static float Need(StatValueType need) { return FirstPet().stats.GetValue(need); }

    static bool IsUsing(ItemType kind) {
        const CharController& pet = FirstPet();
        // Interaction is asked first, so equipment is only followed while the pet is using
        // something.
        return pet.Interaction() == InteractType::Equipment && pet.equipment->itemType == kind;
    }

    static void WantOnly(std::optional<StatValueType> wanted) {
        for (const StatValueType need : EnumValues<StatValueType>()) {
            if (need != StatValueType::Xp) {
                // WantOnly(Food) sets Food to 5 and the other needs to 70, and leaves Xp alone. An
                // empty wanted equals no need, so all of them become 70.
                FirstPet().stats.SetValue(need, need == wanted ? 5 : 70);
            }
        }
    }

    void WhistleAndWait() {
        // With no need running low, the pet has nothing to go after instead of answering the call.
        WantOnly(std::nullopt);
        Do("wait 0.1\n tap OnCall\n wait 0.1");
        ASSERT_TRUE(PlayUntil([] { return FirstPet().isArrived && !FirstPet().isAbort; }, 60));
    }

    void LogInAndMeetThePet() {
        Launch();
        Do(R"(until OnQuickLogin
              wait 10
              tap OnQuickLogin
              until GiftBox)");
        // The gift box comes first, and the pet appears some seconds later without a tap on it.
        EXPECT_FALSE(Sees("CharController"));
        Do("until CharController 6\n wait 3");
        EXPECT_TRUE(State()["isLogin"].AsBool());
        // They would get under the finger at random moments.
        Scene::Find("MouseHole")->Remove();
        Scene::Find("Beehive")->Remove();
    }

    void FeedIt() {
        const EatItem& bowl = Placed<EatItem>(ItemType::Food);
        EXPECT_FALSE(bowl.CanEat());
        Tap(MiddleOf(bowl));
        Tap(MiddleOf(Placed(ItemType::Water)));
        // Read after the tap that filled the bowl, so the drop below is what the pet has eaten.
        const float served = bowl.foodAmount;
        WantOnly(StatValueType::Food);
        Do("tap OnCall");
        ASSERT_TRUE(PlayUntil([] { return IsUsing(ItemType::Food); }, 90));
        // The wait before this one sees the meal begin and this one sees it end; without the
        // first, this would be over at once.
        ASSERT_TRUE(PlayUntil([] { return !IsUsing(ItemType::Food); }));
        EXPECT_LT(bowl.foodAmount, served - 30);
        EXPECT_GT(Need(StatValueType::Food), 75);
    }

    void PutItToBed() {
        // Brings all needs to 70, so the rise of Bed checked below comes from sleeping.
        WhistleAndWait();
        const float rested = Need(StatValueType::Bed);
        Do(R"(press CharController
              move Bed_CosyBed
              wait 0.7
              release)");
        ASSERT_TRUE(PlayUntil([] { return IsUsing(ItemType::Bed); }, 5));
        Do("wait 3");
        EXPECT_EQ(FirstPet().anim->State(), "Sleep");
        EXPECT_GT(Need(StatValueType::Bed), rested);
    }

    void MoveTheBath() {
        PanTo(12);
        const BaseFloorItem& bath = Placed(ItemType::Bath);
        CarryAndDrop(MiddleOf(bath), MiddleOf(bath) + Vec2(24, -2));
        const Vec2 moved = bath.Position();
        EXPECT_NEAR(moved.x, bath.lastPosition.x + 24, 0.5);

        // The finger holds the bath by its middle, not by its Position, so the drop point is the
        // middle shifted by the way from the bath to the toilet. With the bath at x 24 and the
        // toilet at x 40, that is 16 to the right.
        CarryAndDrop(MiddleOf(bath),
                     MiddleOf(bath) + Vec2(Placed(ItemType::Toilet).Position()) - moved);
        // The place is taken, so the bath is Busy and must be back where it last stood within two
        // seconds.
        EXPECT_EQ(bath.state, EquipmentState::Busy);
        Do("wait 2");
        EXPECT_LT(Distance(bath.Position(), moved), 0.1);
    }

    void CleanUpAndTakeTheStar() {
        const auto findPuddle = []() -> Ref<ItemDirty> {
            const auto all = Scene::FindAll<ItemDirty>();
            const auto pee = std::ranges::find(all, ItemSaveDataType::Pee, &ItemDirty::itemType);
            return pee == all.end() ? nullptr : *pee;
        };
        // Now and then it leaves a poo instead.
        for (int tries = 0; tries < 10 && !findPuddle(); ++tries) {
            WantOnly(StatValueType::Toilet);
            PlayUntil([&] { return bool(findPuddle()); }, 90);
        }
        ASSERT_TRUE(findPuddle());
        const Ref<ItemDirty> puddle = findPuddle();
        // To the side of the view, where the tabs cannot cover it.
        const float x = puddle->Position().x;
        // Leaves the puddle 38 to one side of the view's middle, and moves the view towards the
        // far side of the house: for a puddle at -10 it goes to 28, for one at 10 to -28.
        PanTo(x + (x < 0 ? 38.0f : -38.0f));
        Do("tap Pee");
        EXPECT_FALSE(puddle);

        const int exp = Game().myPlayer.exp;
        Do("tap StarItem\n wait 2");
        EXPECT_EQ(Game().myPlayer.exp, exp + 1);
    }

    void PickAFruit() {
        const auto& tree = dynamic_cast<TreeItem&>(Give(kAppleTree));
        // Index 1 is the fruit that the script below calls fruit_2, as the names count from one.
        const FruitItem& top = *tree.fruits.at(1);
        ASSERT_TRUE(PlayUntil([&] { return top.IsRipe(); }, 301));
        const int coins = Game().GetCoin();
        Do("tap fruit_2\n wait 2");
        EXPECT_GT(Game().GetCoin(), coins);
        EXPECT_FALSE(top.IsRipe());
    }

    void HealIt() {
        PanTo(5);
        WhistleAndWait();
        WantOnly(StatValueType::Health);
        ASSERT_TRUE(PlayUntil([] { return FirstPet().actionType == ActionType::Health; }));
        Do("tap FirstAidItem\n press pill");
        // A script of its own, so that the pet's place is read after the pill has been picked up.
        Do("move " + At(MiddleOf(FirstPet())) + "\n wait 0.1\n release\n wait 1");
        EXPECT_GT(Need(StatValueType::Health), 55);
        EXPECT_NE(FirstPet().actionType, ActionType::Health);
    }

    void QuitAndComeBack() {
        // All of this is copied before Launch, since the objects it is read from do not outlast
        // the restart.
        const Json before = Player();
        const float food = Placed<EatItem>(ItemType::Food).foodAmount;
        const Vec3 bath = Placed(ItemType::Bath).Position();
        const Vec3 view = Camera::Main()->Position();
        const size_t stars = Scene::FindAll<StarItem>().size();

        Launch();
        AwaitScene("House");
        EXPECT_FALSE(Sees("OnQuickLogin"));
        for (const char* field : {"items", "petDatas", "coin", "exp"}) {
            EXPECT_EQ(Player()[field].Dump(), before[field].Dump());
        }
        EXPECT_EQ(Placed<EatItem>(ItemType::Food).foodAmount, food);
        EXPECT_EQ(Placed(ItemType::Bath).Position(), bath);
        EXPECT_EQ(Camera::Main()->Position(), view);
        EXPECT_EQ(Scene::FindAll<StarItem>().size(), stars);
        // The fruit picked earlier must not have ripened through the restart.
        EXPECT_FALSE(Placed<TreeItem>(ItemType::Fruit).fruits.at(1)->IsRipe());
        EXPECT_GT(Need(StatValueType::Health), 55);
    }
};

TEST_F(FirstMinutes, ANewPlayerLooksAfterTheFirstPetAndFindsAllAsItWasLeft) {
    // A failed ASSERT only leaves the step it stands in. This wrapper ends the story there, so
    // that later steps do not fail for the same cause.
    ASSERT_NO_FATAL_FAILURE(LogInAndMeetThePet());
    ASSERT_NO_FATAL_FAILURE(FeedIt());
    ASSERT_NO_FATAL_FAILURE(PutItToBed());
    ASSERT_NO_FATAL_FAILURE(MoveTheBath());
    ASSERT_NO_FATAL_FAILURE(CleanUpAndTakeTheStar());
    ASSERT_NO_FATAL_FAILURE(PickAFruit());
    ASSERT_NO_FATAL_FAILURE(HealIt());
    QuitAndComeBack();
}

}  // namespace
}  // namespace snug
