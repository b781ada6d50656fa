/*
 * Plays the furniture of the house through real pointer input and checks where each item ends up,
 * how large and deep it is drawn, and who may use it. Each test starts in a house without pets,
 * and most take the bed as their example. Carry leaves an item in the hand so that its state in
 * mid-drag can be read, while CarryAndDrop also lets go. Position decides the rest: the height on
 * the floor gives both scale and depth, and a spot that is taken sends the item back.
 */
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "house/camera_controller.h"
#include "house/items/eat_item.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/sprite.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

class FloorItem : public HousePlayTest {
protected:
    void SetUp() override { EnterWithoutPets(); }

    // Reads the tint of the child named "back", which must exist, since the result of Find is used
    // unchecked.
    static Color ColourOf(const BaseFloorItem& item) {
        return item.Owner().Find("back")->Get<Sprite>()->color;
    }
};

TEST_F(FloorItem, TheStartKitIsArrangedWithNothingOnAnythingElse) {
    for (const Ref<BaseFloorItem>& item : House().baseFloorItems) {
        // Fixed items have no start spot to compare with. The others must stand exactly on theirs,
        // which shows that none was moved aside to make room.
        if (!item->IsFixedItem()) {
            const PlayerItem& owned = *item->playerItem;
            const auto spot =
                std::ranges::find(House().startSpots, owned.itemId, &StartSpot::itemId);
            // Fatal, because the next line reads through the iterator.
            ASSERT_NE(spot, House().startSpots.end()) << owned.itemId;
            EXPECT_EQ(Vec2(owned.position), spot->position) << owned.itemId;
        }
    }
}

TEST_F(FloorItem, EveryItemOfTheCatalogueCanBePlacedAndHasItsSeatInsideIt) {
    for (int id = 0; id < DataHolder::Items()->GetDataCount(); ++id) {
        const std::shared_ptr<Item> row = DataHolder::Item(id);
        // Rows that cannot be bought, have no prefab or are exclusive are left out, since Give
        // could not stand them beside the start kit.
        if (!row->isAvailable || row->prefabName.empty() || IsExclusive(row->itemType)) {
            continue;
        }
        SCOPED_TRACE(row->prefabName);
        const BaseFloorItem& item = Give(id);
        // The hen has taken a step by now.
        EXPECT_NEAR(Camera::Main()->Position().x, item.Position().x, 1);
        EXPECT_FALSE(item.obstructItem && item.obstructItem->IsObstructed());
        const Ref<Object> front = item.Owner().Find("front");
        // The seat check needs a front part and a seat to compare. Toys and bowls are exempt from
        // it.
        if (front && item.itemType != ItemType::Toy && !item.anchorPoints.empty() &&
            !dynamic_cast<const EatItem*>(&item)) {
            // A smaller z is nearer to the viewer, so a seated pet must lie between the two
            // halves: in front of the item but behind its front part.
            EXPECT_LT(item.anchorPoints[0]->Position().z, item.Position().z);
            EXPECT_GT(item.anchorPoints[0]->Position().z, front->Position().z);
        }
        // Taken out again so that the next item finds the same free room.
        Game().RemoveItem(item.playerItem->realId);
    }
}

TEST_F(FloorItem, ADropOnAnotherItemIsRefusedEvenIfTheGameEndsDuringTheSlideBack) {
    const BaseFloorItem& bed = Placed(ItemType::Bed);
    const Vec3 home = bed.Position();
    Carry(MiddleOf(bed), MiddleOf(Placed(ItemType::Toilet)));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ColourOf(bed), (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(bed.IsBusy());
    Do("release");
    EXPECT_EQ(ColourOf(bed), Color{});

    // Entered again right after the release, while the bed is still sliding. The saved place must
    // already be home, not a point on the way.
    EnterHouse();
    EXPECT_EQ(Placed(ItemType::Bed).Position(), home);
}

TEST_F(FloorItem, DraggedItemsKeepToTheirBandsAndOnlyThoseOnTheFloorGrow) {
    const BaseFloorItem& bed = Placed(ItemType::Bed);
    CarryAndDrop(MiddleOf(bed), {15, -25.5f});
    EXPECT_EQ(bed.Position().y, -23);
    EXPECT_EQ(bed.Position().z, -230);
    // At y -23 the depth is ten times that, -230, and the scale is 1 + 23 × 0.01 = 1.23. The drop
    // aimed lower, but the floor band ends at -23.
    EXPECT_FLOAT_EQ(bed.Owner().LocalScale().x, 1.23f);

    const BaseFloorItem& box = Placed(ItemType::MedicineBox);
    CarryAndDrop(MiddleOf(box), {-8, -10});
    // A wall item keeps its own height and depth however low it is dropped, and its scale stays 1.
    EXPECT_EQ(box.Position().y, 3);
    EXPECT_EQ(box.Position().z, kWallDepth);
    EXPECT_EQ(box.Owner().LocalScale().x, 1);
}

// An item works its size and depth out again only when something that they come from has changed,
// so each such change must reach it, and an item left alone must keep them.
TEST_F(FloorItem, AnItemsSizeAndDepthFollowWhateverTheyComeFrom) {
    BaseFloorItem& bed = Placed(ItemType::Bed);
    Object& above = *bed.Owner().Parent();
    // Each change builds on the ones before it, so the order matters. The entries that change
    // nothing check that an idle item keeps its values.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"its highlight", [&] { bed.OnHighlight(); }},
        {"its highlight's end", [&] { bed.OffHighlight(); }},
        {"its first scale", [&] { bed.originalScale = Vec2(0.5f, 2); }},
        {"its growth", [&] { bed.scaleFactor = 0.03f; }},
        {"its place", [&] { bed.Owner().SetPosition(Vec2(bed.Position()) + Vec2(0, -2)); }},
        {"its depth", [&] { bed.Owner().SetZ(7); }},
        {"what it stands on",
         [&] { above.SetLocalPosition(above.LocalPosition() + Vec3(0, 1, 5)); }},
        {"nothing again", [] {}},
    };
    for (const auto& [what, change] : changes) {
        change();
        Do("wait 0.1");
        const float y = bed.Position().y;
        // Worked out from the bed's present fields rather than fixed numbers. At y -10 with a
        // growth of 0.03, for example, the first scale is multiplied by 1.3.
        const Vec2 unlit = bed.originalScale * (1 - y * bed.scaleFactor);
        if (what == std::string("its highlight")) {
            EXPECT_GT(bed.Owner().LocalScale().x, unlit.x) << what;
        } else {
            EXPECT_EQ(bed.Owner().LocalScale(), unlit) << what;
        }
        // Also holds after the depth was set to 7 by hand: the item must put back the depth that
        // its height gives.
        EXPECT_EQ(bed.Position().z, FloorDepth(y)) << what;
    }
}

TEST_F(FloorItem, AQuickStrokeFromAnItemPansTheViewAndNeitherMovesNorTapsIt) {
    const EatItem& bowl = Placed<EatItem>(ItemType::Water);
    const Vec3 home = bowl.Position();
    // Released soon after the stroke and after a full second's rest, so a late release must not
    // turn into a tap or a drag either.
    for (const char* pause : {"wait 0.1", "wait 1"}) {
        const float view = Camera::Main()->Position().x;
        Do("press " + At(MiddleOf(bowl)) + "\n move " + At(MiddleOf(bowl) + Vec2(15, 0)) + " 0.1");
        Do(std::string(pause) + "\n release\n wait 2");
        EXPECT_LT(Camera::Main()->Position().x, view - 10);
        EXPECT_EQ(bowl.Position(), home);
        // A tap would have filled the bowl, so an empty one shows that none was seen.
        EXPECT_FALSE(bowl.CanEat());
    }
}

TEST_F(FloorItem, TheCameraFollowsAnItemOnlyAtTheEdgeAndStopsAtTheEndOfTheGarden) {
    const BaseFloorItem& bed = Placed(ItemType::Bed);
    CameraController& camera = *House().GetActiveCamera();
    const Vec3 view = camera.Position();
    Carry(MiddleOf(bed), {0, -8});
    EXPECT_EQ(camera.Position(), view);

    // Held at the edge for ten seconds, long enough for camera and bed to run to the end of the
    // garden.
    Do("move 1275,480\n wait 10\n release");
    EXPECT_EQ(bed.Position().x, House().gardenBoundX.max);
    EXPECT_GT(camera.Position().x, 100);
    EXPECT_FALSE(camera.target);

    camera.SetPosition(Vec2(-1000, 1000));
    Do("wait 0.1");
    // The camera's position is the middle of its view, so it stops half a view inside the bounds:
    // x is -320 + 48 = -272 and y is 40 - 27 = 13.
    EXPECT_EQ(Vec2(camera.Position()), Vec2(-320 + 48, 40 - 27));
    EXPECT_TRUE(camera.IsBoundXLeft());
}

TEST_F(FloorItem, AnItemThatIsStartedInThePlayersHandIsPutDown) {
    BaseFloorItem& bed = Placed(ItemType::Bed);
    Carry(MiddleOf(bed), {15, -8});
    // Called in mid-drag. It must end the drag, clear the tint and free the camera, and the
    // release that follows must do no harm.
    bed.OnActive();
    Do("wait 0.1\n release");
    EXPECT_TRUE(bed.IsActive());
    EXPECT_EQ(ColourOf(bed), Color{});
    EXPECT_FALSE(House().GetActiveCamera()->target);
}

TEST_F(FloorItem, AnItemThatFindsNoRoomGoesBackToTheCollection) {
    constexpr int kPicture = 51;
    int realId = 0;
    do {
        // Bounds the loop, which otherwise ends only when a new picture is refused a place.
        ASSERT_LT(House().ItemCount(ItemType::Picture), 30);
        realId = Game().AddItem(kPicture);
        Do("wait 0.1");
    } while (House().GetItem(realId));
    EXPECT_EQ(Game().GetPlayerItem(realId)->state, ItemState::Have);
    EXPECT_TRUE(TarnManager::instance->notificationPopup);
}

TEST_F(FloorItem, ASeatIsHeldByOnePetAndIsFreedWhenThatPetGoes) {
    const Ref<CharController> first = House().SpawnPet(Game().myPlayer.petDatas[0]);
    const auto record = std::make_shared<PlayerPet>(0);
    // An id of its own, so that the two pets are not taken for one.
    record->realId = 99;
    const Ref<CharController> second = House().SpawnPet(record);
    BaseFloorItem& bed = Placed(ItemType::Bed);
    const Ref<Object> seat = bed.anchorPoints.at(0);

    bed.AddPet(first);
    // Added twice on purpose: the pet must be counted once, or a single leave would not free the
    // seat.
    bed.AddPet(first);
    EXPECT_EQ(bed.pets.size(), 1);
    EXPECT_FALSE(House().FindFreeRandomItem("Bed"));
    EXPECT_EQ(bed.GetAnchorPoint(first), seat);
    // A pet without the seat is sent to the item's end point instead.
    EXPECT_EQ(bed.GetAnchorPoint(second), bed.endPoint);
    bed.OnPointerDown();
    EXPECT_EQ(bed.state, EquipmentState::Idle);

    first->Dismiss();
    EXPECT_EQ(House().FindFreeRandomItem("Bed").Get(), &bed);
    EXPECT_EQ(bed.GetAnchorPoint(second), seat);
}

}  // namespace
}  // namespace snug
