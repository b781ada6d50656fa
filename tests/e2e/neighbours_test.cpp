/*
 * Drives the game by tap scripts, then reads its live objects, its save and the files it writes.
 * Houses are visited through the game's own list, and then by direct calls to OnFriendHouse while
 * the server has only an empty user to give or is stopped. The photo and icon tests follow a
 * picture from the tap that takes it to where it is kept.
 */
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/io/save_store.h"
#include "support/game_test.h"
#include "support/test_server.h"
#include "ui/account/user_profile_panel.h"
#include "ui/home/home_ui.h"
#include "ui/photo/take_photo_ui.h"
#include "ui/social/friend_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

class NeighboursTest : public GameTest {
protected:
    void OpenVisitors() { Do("tap CoinCollector\n until OnVisit"); }
    static bool IsPhoto(const Image& avatar) {
        return avatar.drawing && avatar.drawing.Path().empty();
    }
};

TEST_F(NeighboursTest, TenVisitsEarnTheRewardOnceAndLeaveTheOwnHouseAsItWas) {
    EnterHouse();
    Do("wait 20");
    const Json before = Player();
    // House 0 comes twice, so eleven visits reach ten houses. OnCollect is tapped before each
    // visit: by the last one, ten visits have reached only nine houses, so a repeat that counted
    // would pay there and break the coin check after the loop.
    for (const int house : {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        OpenVisitors();
        Do(fmt::format("tap OnCollect\n tap OnVisit#{}\n until FriendPanel\n tap Laugh", house));
        EXPECT_FALSE(Sees("OnShopPanel"));
        EXPECT_TRUE(IsPhoto(*HomeUI::instance->friendPanel->friendProfilePanel->avatar));
        Do("wait 2\n tap OnHome\n until OnShopPanel");
    }
    EXPECT_EQ(Player()["petDatas"], before["petDatas"]);
    EXPECT_EQ(Player()["items"], before["items"]);
    EXPECT_EQ(Player()["coin"], before["coin"]);

    OpenVisitors();
    Do("until \"10/10\" 0\n tap OnCollect\n tap OnCollect");
    EXPECT_EQ(Game().GetCoin(), before["coin"].AsInt() + 500);
}

TEST_F(NeighboursTest, AHouseThatCannotBeReadOrReachedLeavesThePlayerAtHome) {
    TestServer server;
    std::string emptyUser;
    server->AddSampleUser("Nobody", [&](const std::string& id, Files&) {
        emptyUser = id;
        return SampleUser{"Nobody", {}, {}};
    });
    // Must come before EnterHouse, which starts the game on these options.
    options.runtime.settings.Set("ApiUrl", server->ApiUrl());
    EnterHouse();
    // The pass with the server up has to come first, as nothing starts it again.
    for (const bool isServerUp : {true, false}) {
        if (!isServerUp) {
            AllowErrors("");
            server.Stop();
        }
        UIManager::instance->OnFriendHouse(emptyUser);
        Do("until WaitingScreen 0\n until OnShopPanel");
        EXPECT_FALSE(Game().isGuest);
        EXPECT_TRUE(Game().myPlayer.playerVisitor.visitors.empty());
    }
}

TEST_F(NeighboursTest, ThePhotoAndItsFrameAreKept) {
    EnterHouse();
    Do("tap OnUserInfoPanel\n tap OnAvatarPanel\n press ChangeCropSize\n move 1200,660\n release");
    Do("press 640,300\n move 0,0\n release");
    EXPECT_EQ(SaveStore::Get().Load<int>("TakePhotoScale"), 1024);
    EXPECT_EQ(SaveStore::Get().Load<Vec3>("TakePhotoPosition"), Vec3(-448, 28, 0));
    Do("tap TakePhoto\n until OnShopPanel\n wait 5");

    // Entering again restarts the game, so the photo and the slider must come from what was kept.
    EnterHouse();
    EXPECT_TRUE(IsPhoto(*HomeUI::instance->userProfilePanel->avatar));
    Do("tap OnUserInfoPanel\n tap OnAvatarPanel");
    EXPECT_EQ(UIManager::instance->takePhotoUI->slide->value, 1);
}

TEST_F(NeighboursTest, TheIconToolCutsEachAccessoryOut) {
    options.scene = "IconTool";
    Launch();
    Do("tap TakePhoto\n until TakePhoto");
    const auto file =
        options.runtime.dataFolder / "Game/Resources/Icons/Accessory/Dog_Accessory_3.png";
    const Picture icon = Picture::FromPng(ReadFile(file).value()).value();
    EXPECT_EQ(icon.Width(), 256);
    // The background near the corner must be fully transparent, the middle fully opaque.
    EXPECT_EQ(icon.At(2, 2).a, 0);
    EXPECT_EQ(icon.At(128, 128).a, 255);
}

}  // namespace
}  // namespace snug
