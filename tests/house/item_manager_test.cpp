/*
 * Checks what the house keeps between visits and what it must leave alone. Tests put loose
 * objects, bowls and the view into a known state, then restart with Launch or change houses with
 * Travel, and compare what comes back. Saved records are also written by hand to see how bad ones
 * are treated. The later tests cover rubbish, areas, effects and pets whose furniture goes. After
 * each restart everything has to be looked up again, because the earlier objects belong to a house
 * that is gone.
 */
#include <limits>

#include "game/shell/tarn_manager.h"
#include "house/dirt/item_dirty.h"
#include "house/items/eat_item.h"
#include "house/items/fruit_item.h"
#include "house/pickups/coin_item.h"
#include "house/pickups/star_item.h"
#include "house/props/auto_destroy.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/world_text.h"
#include "platform/io/save_store.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

using testing::ElementsAre;
using testing::Pair;

class HouseKeeping : public HousePlayTest {
protected:
    // The record is kept per player, so a test that writes it by hand needs the current user's id
    // in the name.
    static std::string Key() { return Game().myPlayer.userId + "ItemSaveData"; }

    // Lists the dirt in the order the scene gives it. The comparisons with ElementsAre therefore
    // check that order as well as kind and amount.
    static std::vector<std::pair<ItemSaveDataType, float>> Dirt() {
        std::vector<std::pair<ItemSaveDataType, float>> all;
        for (const Ref<ItemDirty>& dirt : Scene::FindAll<ItemDirty>()) {
            all.emplace_back(dirt->itemType, dirt->dirty);
        }
        return all;
    }

    void Travel(bool isGuest) {
        // Set before the scene is loaded, because the new house has to know from its start whose
        // items to show.
        Game().isGuest = isGuest;
        Game().UnLoadPets();
        // The old house stands for a while, as it does on a slow device.
        Do("wait 3");
        TarnManager::instance->LoadSceneWithLoading("House");
        AwaitScene("House");
    }
};

TEST_F(HouseKeeping, LooseObjectsSurviveAQuitInTheVeryFrameThatMadeThem) {
    EnterWithoutPets();
    const auto& tree = dynamic_cast<TreeItem&>(Give(kAppleTree));
    tree.fruits[2]->Load(123);
    Placed<EatItem>(ItemType::Water).SetAmount(77);
    House().SpawnPee({5, -8, -80}, 30);
    House().SpawnShit({20, -9, -90}, 60);
    // Leaves no entry in the list expected after the restart, which holds just the two pieces
    // spawned above.
    House().SpawnDirty();
    House().SpawnStar({10, -10, 0}, 4);
    const Vec2 star = Scene::Find<StarItem>()->Position();

    // No frame is played between the spawns and this restart, so nothing may wait for a later
    // update to be saved.
    Launch();
    AwaitScene("House");
    EXPECT_THAT(Dirt(),
                ElementsAre(Pair(ItemSaveDataType::Pee, 30), Pair(ItemSaveDataType::Shit, 60)));
    EXPECT_EQ(Scene::Find<ItemDirty>()->Position(), Vec3(5, -8, -80));
    EXPECT_EQ(Scene::Find<StarItem>()->value, 4);
    EXPECT_EQ(Placed<EatItem>(ItemType::Water).foodAmount, 77);
    EXPECT_EQ(Placed<EatItem>(ItemType::Food).foodAmount, 0);
    // The fruit goes on growing while the house starts, hence the margin of 2.
    EXPECT_NEAR(Placed<TreeItem>(ItemType::Fruit).fruits[2]->time, 123, 2);
    // A star stays where it was, however often the house is left.
    for (int restart = 0; restart < 3; ++restart) {
        EXPECT_EQ(Vec2(Scene::Find<StarItem>()->Position()), star);
        Launch();
        AwaitScene("House");
    }
}

// The view is the house's own: however often the window is made tall, wide or small, it stays
// within the bounds where the window's view fits them, and back at the first size, and on the next
// start, it is where the player left it.
TEST_F(HouseKeeping, AWindowOfAnySizeAndBackShowsTheViewOfAFreshStart) {
    EnterWithoutPets();
    // Near the left end, where a wider view would not fit.
    PanTo(-265);
    Do("wait 2");
    const Vec3 view = Camera::Main()->Position();
    const Vec2 sizes[] = {{480, 1000}, {2560, 1080}, {320, 2000}, {1000, 1000}, {640, 360}};
    // Five sizes forty times over make 200 changes, enough for a tiny error in each to become
    // visible.
    for (int round = 0; round < 40; ++round) {
        for (const Vec2 size : sizes) {
            Screen::SetSize(int(size.x), int(size.y));
            Do("wait 0.05");
            const Box shown = Camera::Main()->View();
            const Box bounds{{House().cameraBoundX.min, House().cameraBoundY.min},
                             {House().cameraBoundX.max, House().cameraBoundY.max}};
            for (const int axis : {0, 1}) {
                // Each axis is judged alone: where the view is no larger than the bounds it must
                // lie inside them, and otherwise it must be centred on them.
                if (shown.Size()[axis] <= bounds.Size()[axis]) {
                    EXPECT_GE(shown.min[axis], bounds.min[axis]) << size.x << "x" << size.y;
                    EXPECT_LE(shown.max[axis], bounds.max[axis]) << size.x << "x" << size.y;
                } else {
                    EXPECT_EQ(shown.Centre()[axis], bounds.Centre()[axis]);
                }
            }
        }
    }
    Screen::SetSize(int(screenSize.x), int(screenSize.y));
    Do("wait 0.05");
    // Exact equality, since returning to the first size must bring back the player's view and not
    // merely one near it.
    EXPECT_EQ(Camera::Main()->Position(), view);

    // Left in a tall window, and started again at the first size.
    Screen::SetSize(480, 1000);
    Do("wait 0.05");
    Launch();
    AwaitScene("House");
    EXPECT_EQ(Camera::Main()->Position(), view);
}

TEST_F(HouseKeeping, RecordsThatNoLongerFitAreSkippedOrKeptWithinBounds) {
    EnterWithoutPets();
    // Every record made here claims to be food, whatever item its id belongs to.
    const auto fill = [](int realId, float value) {
        return ItemSaveData{.id = realId, .value = value, .itemType = ItemSaveDataType::Food};
    };
    const auto idOf = [](ItemType kind) { return Placed(kind).playerItem->realId; };
    // In order: more than a bowl holds, less than nothing, an item that is no bowl, an unused id,
    // and a fruit record with no tree named. The last three must simply be passed over.
    SaveStore::Get().Save(
        Key(), std::vector{fill(idOf(ItemType::Food), 5000), fill(idOf(ItemType::Water), -3),
                           fill(idOf(ItemType::Bed), 10), fill(999, 10),
                           ItemSaveData{.itemType = ItemSaveDataType::Fruit}});
    House().LoadItemData();
    Do("wait 0.1");
    const EatItem& bowl = Placed<EatItem>(ItemType::Food);
    // A bowl is held to one below its maximum, so that 5000 still picks the last of the food
    // sprites.
    EXPECT_EQ(bowl.foodAmount, bowl.maxfoodAmount - 1);
    EXPECT_TRUE(bowl.foodSprites.back()->IsActive());
    EXPECT_EQ(Placed<EatItem>(ItemType::Water).foodAmount, 0);
}

TEST_F(HouseKeeping, AVisitNeitherReadsNorChangesThePlayersOwnHouse) {
    EnterWithoutPets();
    House().SpawnPee({5, -8, -80}, 30);
    Placed<EatItem>(ItemType::Food).SetAmount(50);
    // The friend's ids are the player's own, and most of the friend's pictures find no room.
    Game().guest = {};
    Game().guest.playerName = "Maple Cottage";
    // Copies the items themselves, not just the pointers, so that changes made during the visit
    // cannot reach the player's own records.
    for (const auto& own : Game().myPlayer.items) {
        Game().guest.items.push_back(std::make_shared<PlayerItem>(*own));
    }
    for (int i = 0; i < 30; ++i) {
        const auto picture = std::make_shared<PlayerItem>(51, 1, ItemState::Equiped);
        picture->realId = 100 + i;
        Game().guest.items.push_back(picture);
    }
    // An id from outside may be as large as it likes.
    const auto tree = std::make_shared<PlayerItem>(57, 1, ItemState::Equiped);
    tree->realId = std::numeric_limits<int>::max();
    tree->position = {-30, -6, -60};
    Game().guest.items.push_back(tree);
    // Taken before the trip and compared as text afterwards, so a change to any saved field of any
    // item shows up.
    const std::string before = Player()["items"].Dump();

    Travel(true);
    // In the player's own house a picture without room brings up a notice. On a visit the surplus
    // ones must be dropped silently.
    EXPECT_FALSE(TarnManager::instance->notificationPopup);
    EXPECT_EQ(Placed(ItemType::Board).Owner().GetInChildren<WorldText>()->text, "Maple Cottage");
    EXPECT_THAT(Dirt(), testing::IsEmpty());
    const BaseFloorItem& bed = Placed(ItemType::Bed);
    const Vec3 place = bed.Position();
    Tap(MiddleOf(Placed(ItemType::Food)));
    EXPECT_TRUE(Placed<EatItem>(ItemType::Food).CanEat());
    CarryAndDrop(MiddleOf(bed), {15, -8});
    // The same gesture moves a bed at home, but a guest may not rearrange anything.
    EXPECT_EQ(bed.Position(), place);
    House().SpawnStar({0, -5, 0}, 1);
    // No stars on a visit, so nothing can be earned there.
    EXPECT_FALSE(Scene::Find<StarItem>());

    Travel(false);
    EXPECT_EQ(Player()["items"].Dump(), before);
    EXPECT_THAT(Dirt(), ElementsAre(Pair(ItemSaveDataType::Pee, 30)));
    // The friend's bowl shares its id with this one, so the 50 shows that the two were kept apart.
    EXPECT_EQ(Placed<EatItem>(ItemType::Food).foodAmount, 50);
}

TEST_F(HouseKeeping, TheFirstRubbishFallsAfterTwoHundredSeconds) {
    EnterWithoutPets();
    Do("wait 180");
    EXPECT_THAT(Dirt(), testing::IsEmpty());
    // 180 quiet seconds and at most 20 more give the two hundred.
    EXPECT_TRUE(PlayUntil([] { return bool(Scene::Find<ItemDirty>()); }, 20));
    EXPECT_TRUE(House().IsInBound(AreaType::All, Scene::Find<ItemDirty>()->Position()));
}

TEST_F(HouseKeeping, RandomPointsLieInTheirAreasAndPatrolsAlwaysEnd) {
    EnterWithoutPets();
    using enum AreaType;
    for (const AreaType area : {Room, Garden, All, Camera, Wall, GardenRight}) {
        for (const Vec3 point : House().GetRandomPoints(area, 200)) {
            ASSERT_TRUE(House().IsInBound(area, point)) << EnumName(area);
        }
    }
    EXPECT_FALSE(House().IsInBound(Garden, {0, -5}));
    // x and y are brought back into reach while z passes through unchanged. A target left outside
    // could never be arrived at.
    EXPECT_EQ(House().GetPatrolPoint({5000, 300, 7}), Vec3(140, -3, 7));
}

TEST_F(HouseKeeping, APetWhoseBowlIsPutAwayGetsUpAndGoesOn) {
    EnterWithPet();
    CharController& pet = FirstPet();
    pet.stats.SetValue(StatValueType::Food, 1);
    Tap(MiddleOf(Placed(ItemType::Food)));
    ASSERT_TRUE(PlayUntil([&] { return pet.Interaction() == InteractType::Equipment; }, 120));
    // Copied now, because the pet's link to the bowl is gone once the bowl is put away.
    const Vec2 exit = pet.equipment->endPoint->Position();
    Game().UnEquipItem(pet.equipment->playerItem->realId);
    Do("wait 0.1");
    EXPECT_FALSE(pet.equipment);
    EXPECT_EQ(pet.Interaction(), InteractType::None);
    EXPECT_LT(Distance(pet.Position(), exit), 1);
}

TEST_F(HouseKeeping, TheSparePartsWorkFromATemplate) {
    EnterWithoutPets();
    const char* parts = R"({"components": {
        "PanCamera": {"minx": -100}, "DuplicateCharacter": {"petBasic": "."},
        "WorldText": {}, "ExpItem": {"text": "."}
    }})";
    const Ref<Object> object = Template::FromJson(*Json::Parse(parts), "parts").Instantiate();
    object->Get<ExpItem>()->Load(37);
    Do("wait 0.1");
    // minx is where the left edge of the view may go, so the centre stops half a view further
    // right.
    EXPECT_FLOAT_EQ(object->Position().x, -100 + Camera::Main()->HalfSize().x);
    PanTo(-50);
    EXPECT_TRUE(Sees("\"37\""));
}

TEST_F(HouseKeeping, EveryEffectShowsAndThenClearsItselfAway) {
    EnterWithPet();
    CharController& pet = FirstPet();
    // The count to return to, since some of the effects below hang from the pet itself.
    const size_t children = pet.Owner().Children().size();
    House().SpawnCoin(pet.Position(), 12, &pet.Owner());
    House().SpawnCoinPaid({0, 0, 0}, -5);
    House().SpawnPillEffect(pet, 2);
    House().SpawnBandageEffect(pet, 2);
    Game().LevelUp(pet.playerPet->realId);
    EXPECT_TRUE(House().SpawnGuideArrow(ItemType::Bed));
    EXPECT_FALSE(House().SpawnGuideArrow(ItemType::Clock));
    // Looked at twice: after half a second the texts must be visible, and after three seconds in
    // all every effect must have gone.
    Do("wait 0.5");
    EXPECT_TRUE(Sees("\"+12\""));
    EXPECT_TRUE(Sees("\"-5\""));
    EXPECT_TRUE(Sees("\"Level up!\""));
    Do("wait 2.5");
    EXPECT_EQ(pet.Owner().Children().size(), children);
    EXPECT_FALSE(Scene::Find<ItemDestroy>());
    EXPECT_FALSE(Sees("\"-5\""));
}

}  // namespace
}  // namespace snug
