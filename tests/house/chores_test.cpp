// Picking things up, cleaning and healing.

#include "house/dirt/clean_item.h"
#include "house/dirt/fly_spawner.h"
#include "house/dirt/item_dirty.h"
#include "house/items/first_aid_item.h"
#include "house/items/fruit_item.h"
#include "house/pickups/star_item.h"
#include "house/props/health_item.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

// Holds two shortcuts past slow game states: a fruit already grown, and a pet already in its
// sickbed action. Both enter or use the running house, so a test calls them once, near its start.
class Chores : public HousePlayTest {
protected:
    FruitItem& RipeFruit() {
        FruitItem& fruit = *dynamic_cast<TreeItem&>(Give(kAppleTree)).fruits.at(1);
        // Loads a growing time one past the fruit's own limit, so it is ripe at once instead of
        // after timeGrow seconds of play.
        fruit.Load(fruit.timeGrow + 1);
        return fruit;
    }

    // The first pet, too sick to go anywhere.
    CharController& Patient() {
        EnterWithPet();
        // Cleared before any stat is set, so the values a test chooses are not worn down by the
        // house while time plays.
        House().reduceStat = {};
        FirstPet().stats.SetValue(StatValueType::Health, 5);
        FirstPet().OnCall();
        // EXPECT rather than ASSERT, because this method returns a reference and a fatal assertion
        // needs a void function.
        EXPECT_TRUE(PlayUntil([] { return FirstPet().actionType == ActionType::Health; }, 120));
        FirstPet().PlaceAt({10, -10, 0});
        Do("wait 0.1");
        return FirstPet();
    }
};

TEST_F(Chores, AFruitPaysOnceAndGrowsAgainOnItsBranch) {
    EnterWithoutPets();
    FruitItem& fruit = RipeFruit();
    const Vec3 branch = fruit.Owner().LocalPosition();
    const int coins = Game().GetCoin();
    Tap(fruit.Position());
    const int paid = Game().GetCoin() - coins;
    EXPECT_TRUE(paid >= 2 && paid <= 5) << paid;
    // A second pick while the fruit is already on its way. The later tap is a third try, and
    // neither may add to the first payment of 2 to 5 coins.
    fruit.Pick();
    Do("wait 3");
    Tap(fruit.Position());
    EXPECT_EQ(Game().GetCoin(), coins + paid);
    EXPECT_EQ(fruit.Owner().LocalPosition(), branch);
    EXPECT_TRUE(fruit.steps[0]->IsActive());
    Do("wait 10");
    EXPECT_TRUE(fruit.steps[1]->IsActive());
}

TEST_F(Chores, AFruitInFlightIsNotRipeAfterAQuitNorLeftBehindByItsTree) {
    EnterWithoutPets();
    RipeFruit().Pick();
    // Entered again with no time played since the pick, so the flight cannot have ended. The tree
    // is looked up afresh because the earlier one belonged to the previous house.
    EnterHouse();
    const TreeItem& tree = Placed<TreeItem>(ItemType::Fruit);
    EXPECT_FALSE(tree.fruits[1]->IsRipe());

    tree.fruits[0]->Pick();
    Game().UnEquipItem(tree.playerItem->realId);
    Do("wait 3");
    EXPECT_FALSE(Scene::Find<FruitItem>());
}

TEST_F(Chores, AStarPaysOnceWhenItReachesTheLevelDisplay) {
    EnterWithoutPets();
    House().SpawnStar({10, -8, 0}, 3);
    const Ref<StarItem> star = Scene::Find<StarItem>();
    Do("tap StarItem");
    // The star was tapped already, so this click must not count. Experience is still 0 here and
    // becomes 3, not 6, after the flight.
    star->OnClick();
    EXPECT_EQ(Game().myPlayer.exp, 0);
    Do("wait 3");
    EXPECT_EQ(Game().myPlayer.exp, 3);
    EXPECT_FALSE(star);
}

TEST_F(Chores, ABroomWearsDirtAwayOnlyWhileItIsOnItAndLeavesOneStar) {
    EnterWithoutPets();
    const CleanItem& broom = Placed<CleanItem>(ItemType::Clean);
    // The pointer holds the broom by its middle, while dirt is matched to its position. Adding
    // this offset to a target brings the broom's own position there, here to (10, -8).
    const Vec2 toHandle = MiddleOf(broom) - Vec2(broom.Position());
    House().SpawnPee({10, -8, 0}, 3 * broom.clean);
    const Ref<ItemDirty> puddle = Scene::Find<ItemDirty>();
    Carry(MiddleOf(broom), Vec2(10, -8) + toHandle);
    Do("move " + At(Vec2(25, -8) + toHandle) + " 0.1\n wait 3");
    // Of the 3 × clean at the start about 0.6 × clean has gone, all before the broom moved off.
    // Three more seconds beside the puddle must wear nothing away.
    EXPECT_NEAR(puddle->dirty, 2.4f * broom.clean, 0.2f * broom.clean);

    Do("move " + At(Vec2(10, -8) + toHandle) + " 0.1\n wait 3\n release");
    EXPECT_FALSE(puddle);
    EXPECT_EQ(Scene::FindAll<StarItem>().size(), 1);
    EXPECT_EQ(Game().GetAchivementValue(AchivementType::Clean), 1);
}

TEST_F(Chores, DirtInAToiletOrThePondGoesByItselfForNoReward) {
    EnterWithoutPets();
    // The toilet case is placed 5 units right of the seat and the other far out at x -200, so each
    // spot is tested by one piece of dirt.
    House().SpawnShit(Placed(ItemType::Toilet).anchorPoints[0]->Position() + Vec3(5, 0, 0), 40);
    House().SpawnPee({-200, -13, 0}, 40);
    Do("wait 4");
    EXPECT_FALSE(Scene::Find<ItemDirty>());
    EXPECT_FALSE(Scene::Find<StarItem>());
}

TEST_F(Chores, DirtSoilsAPetOnceAndFliesComeAndGoWithItsBath) {
    CharController& pet = Patient();
    pet.stats.SetValue(StatValueType::Bath, 80);
    House().SpawnPee(pet.Position(), 100);
    Do("wait 3");
    // One loss of 0.5 from 80, although the pet stays on the dirt for three seconds.
    EXPECT_FLOAT_EQ(pet.stats.GetValue(StatValueType::Bath), 79.5f);

    const FlySpawner& swarm = *pet.Owner().GetInChildren<FlySpawner>();
    // The values go down and up again, so the swarm must both grow and shrink: 44 brings the first
    // fly, 15 brings five, 30 leaves three and 100 none.
    for (const auto& [bath, flies] : {std::pair{45, 0}, {44, 1}, {15, 5}, {30, 3}, {100, 0}}) {
        pet.stats.SetValue(StatValueType::Bath, static_cast<float>(bath));
        Do("wait 7");
        EXPECT_EQ(swarm.flies.size(), flies) << bath;
    }
}

TEST_F(Chores, AMedicineHealsOnlyFromAnOpenBoxAndLocksTheBoxWhileItIsAway) {
    CharController& pet = Patient();
    const FirstAidItem& box = Placed<FirstAidItem>(ItemType::MedicineBox);
    const HealthItem& bandage = *box.healthItems.at(1);
    const Vec3 shelf = bandage.Position();
    pet.stats.SetValue(StatValueType::Physic, 20);

    Tap(shelf);
    ASSERT_TRUE(box.isOpen);
    CarryAndDrop(shelf, {30, 3});
    // Dropped away from the pet, the bandage needs time to travel back to its shelf before it can
    // be taken again.
    Do("wait 2");
    EXPECT_LT(glm::distance(bandage.Position(), shelf), 0.01);

    CarryAndDrop(shelf, MiddleOf(pet));
    EXPECT_EQ(pet.stats.GetValue(StatValueType::Physic), 75);
    // Physic rises from 20 to 75, but Health must not rise above the 5 that Patient() set: this
    // medicine acts on one stat only.
    EXPECT_LE(pet.stats.GetValue(StatValueType::Health), 5);
    const Vec2 door = Vec2(box.Position()) - Vec2(4, 0);
    Tap(door);
    // The same tap closes the box further down, once the bandage is back, so only its absence
    // keeps the box open here.
    EXPECT_TRUE(box.isOpen);

    Do("wait 10.1");
    EXPECT_LT(glm::distance(bandage.Position(), shelf), 0.01);
    Tap(door);
    EXPECT_FALSE(box.isOpen);
}

TEST_F(Chores, APropIsPulledOutOfTheInterfaceAndStaysWhereItIsDropped) {
    EnterWithoutPets();
    const char* tray = R"({"components": {
        "Rect": {"size": [200, 200]},
        "ItemUIDrag": {"itemPrefab": {"components": {"ItemDrag": {"isIgnoreUI": false, "isObstruct": false}}}}
    }})";
    const auto source = Template::FromJson(*Json::Parse(tray), "tray")
                            .Instantiate<ItemUIDrag>(Scene::Find("Canvas").Get());
    Do("tap ItemUIDrag");
    // A tap without a drag must not create the prop.
    EXPECT_FALSE(source->item);
    // The last move comes after the release, so a prop still tied to the pointer would leave (40,
    // 10).
    Do("press ItemUIDrag\n move " + At({40, 10}) + "\n wait 0.1\n release\n move 0,0");
    EXPECT_LT(Distance(source->item->Position(), {40, 10}), 0.2);
    EXPECT_EQ(source->item->Position().z, kForegroundDepth);
}

}  // namespace
}  // namespace snug
