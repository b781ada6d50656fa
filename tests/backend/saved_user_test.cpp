/*
 * Checks the life of the locally saved user: when it is written, how it is read back under older
 * keys or when damaged, and when its changes go to the server. UpdateUserData changes the user in
 * memory, and a tick, a pause or the end of the engine writes it to the save store. StartEngine
 * ends the previous engine first, so its last changes are saved before the new one loads. A
 * logged-in engine also pushes changes and can be told to take the server's user instead.
 */
#include "platform/gfx/picture.h"
#include "platform/io/save_store.h"
#include "support/engine_test.h"

namespace snug {
namespace {

using SavedUserTest = ScriptedEngineTest;

// Two stores take the version from nothing to 2. Writing the Version row itself sets it to exactly
// 40 and does not raise it once more.
TEST_F(SavedUserTest, RowsSurviveARestartAndEachStoreRaisesTheVersionOnce) {
    StartEngine();
    EXPECT_EQ(engine->calls["UserLoaded"], 1);
    EXPECT_EQ(SaveStore::Get().LoadRaw("ConfigVersion"), "1.0");
    engine->UpdateUserData(Purse(5));
    engine->UpdateUserData(Purse(6));

    // No tick has come: it is the quit that saves.
    StartEngine();
    EXPECT_EQ(Row("snuggery_Purse"), R"({"coins":6})");
    // The purse's field is also kept as a row of its own, beside the whole record, and both must
    // follow the latest store.
    EXPECT_EQ(Row("Purse_coins"), "6");
    EXPECT_EQ(Row("Version"), "2");
    engine->UpdateUserData(UserData("Version", "40"));
    EXPECT_EQ(Row("Version"), "40");
}

TEST_F(SavedUserTest, ATickAndAPauseEachSave) {
    StartEngine();
    const auto saved = [] { return SaveStore::Get().LoadRaw("GameEngineUser"); };
    const auto atStart = saved();
    engine->UpdateUserData(Purse(1));
    // An update alone does not touch the store. The later checks can therefore credit the change
    // to the tick and to the pause.
    EXPECT_EQ(saved(), atStart);
    Play(kTick);
    const auto afterTick = saved();
    EXPECT_NE(afterTick, atStart);
    engine->UpdateUserData(Purse(2));
    runtime->SetPaused(true);
    EXPECT_NE(saved(), afterTick);
}

TEST_F(SavedUserTest, AUserSavedUnderAnyOfTheThreeKeysIsReadAndSavedUnderTheCurrentOne) {
    // {"id":"7","fullname":"Mai"} under the current, the first-version and the fallback key.
    for (const char* saved :
         {"HkFeXEYIEw9QSUEJBwhBBQQUSBNfQXpZDRBM", "CUcKC1BeD1xHVQ9XBwkPARMJSElfW2BQG0ce",
          "GhpeU0cIEQ9QSUEJBwhBBQQUSBNbGnpWDBBO"}) {
        // The callback runs between the end of the old engine and the load of the new one. Written
        // any earlier, the text would be replaced by the old engine's last save.
        StartEngine([&] {
            SaveStore::Get().SaveRaw("GameEngineUser", saved);
            SaveStore::Get().Delete("ConfigVersion");
        });
        EXPECT_EQ(engine->GetUser()->fullname, "Mai");
        // The save now begins like the first of the three texts, so a user read with an older key
        // has been written back under the current one.
        EXPECT_THAT(*SaveStore::Get().LoadRaw("GameEngineUser"),
                    testing::StartsWith("HkFeXEYIEw9Q"));
    }
}

// The default user is taken over without its id: 42 becomes 0. The second damaged save must not
// replace the first one that was put aside, which may hold the player's real progress.
TEST_F(SavedUserTest, TheFirstUnreadableUserIsKeptAside) {
    ShipItem("DefaultUserData", R"({"id":"42","fullname":"Newcomer"})");
    for (const char* saved : {"first", "second"}) {
        StartEngine([&] { SaveStore::Get().SaveRaw("GameEngineUser", saved); });
        EXPECT_EQ(engine->GetUser()->id + engine->GetUser()->fullname, "0Newcomer");
        EXPECT_EQ(SaveStore::Get().LoadRaw("GameEngineUserUnreadable"), "first");
    }
}

TEST_F(SavedUserTest, ALookupKeepsUnsavedProgressButATamperedRowBringsTheSavedUserBack) {
    StartEngine();
    engine->UpdateUserData(Purse(5));
    // Looking for a record that is not there must not drop the 5 coins, which are still unsaved at
    // this point.
    EXPECT_FALSE(engine->GetUserData<Message>());
    Play(kTick);
    EXPECT_EQ(Coins(), 5);

    engine->UpdateUserData(Purse(6));
    // Writes to the user directly, past UpdateUserData, so the checksum no longer fits. The next
    // save notices it and returns to the last saved state, which has 5 coins: the honest 6 is lost
    // together with the 9999.
    engine->GetUser()->SetUserData(UserData("snuggery_Purse", Purse(9999).ToJson()));
    EXPECT_FALSE(engine->GetUserData<UserBrief>());
    Play(kTick);
    EXPECT_TRUE(WasLogged("SaveUserDataToCache: Checksum failed"));
    EXPECT_EQ(Coins(), 5);
}

// The 5 coins are saved by the second start. In reset mode they are not seen, which Coins shows as
// -1, and the 6 stored meanwhile are never written, so turning the mode off brings the 5 back.
TEST_F(SavedUserTest, ResetOnStartNeitherReadsNorWritesAndTakesTheTestIdentity) {
    StartEngine();
    engine->UpdateUserData(Purse(5));
    Set("resetUserDataOnStart", true);
    Set("TestMode", true);
    StartEngine();
    EXPECT_EQ(Coins(), -1);
    engine->Reset("123456789012", ClientLoginMethod::LOGIN_FACEBOOK);
    EXPECT_EQ(engine->GetUser()->facebook_id, "123456789012");
    engine->UpdateUserData(Purse(6));

    Set("resetUserDataOnStart", false);
    StartEngine();
    EXPECT_EQ(Coins(), 5);
}

// Twenty changes a second apart give 5 pushes with a shortest interval of 5 seconds. The last push
// has 20 coins, so changes are gathered and the final one is not lost.
TEST_F(SavedUserTest, PushesComeAtTheBoundedRateAndOnlyAfterLogin) {
    ShipItem("MinUserDataUpdateDuration", "5");
    StartEngine();
    engine->UpdateUserData(Purse(0));
    Play(12);
    EXPECT_TRUE(Sent("/UpdateUserData").empty());

    ASSERT_TRUE(LogIn());
    for (int second = 1; second <= 20; ++second) {
        engine->UpdateUserData(Purse(second));
        Play(1);
    }
    Play(20);
    EXPECT_EQ(Sent("/UpdateUserData").size(), 5u);
    EXPECT_THAT(LastFields("/UpdateUserData"),
                testing::HasSubstr(R"({"id":"","user_id":"","attr_name":"snuggery_Purse",)"
                                   R"("attr_value":"{\"coins\":20}","attr_type":"Purse"})"));
}

// Status 50 tells the client to take the server's user. With no user, an empty one or one whose
// user_datas is a number, the local 5 coins must stay.
TEST_F(SavedUserTest, AnIntegrityFailureInstallsTheServersUserOnlyIfThereIsAWholeOne) {
    StartLoggedIn();
    for (const char* data : {"{}", R"({"User":{}})", R"({"User":{"id":"42","user_datas":7}})"}) {
        Answer("/UpdateUserData", data, 50);
        engine->UpdateUserData(Purse(5));
        Play(3 * kTick);
        EXPECT_EQ(Coins(), 5) << data;
    }
    Answer("/UpdateUserData", R"({"User":{"id":"42","fullname":"Server"}})", 50);
    engine->UpdateUserData(Purse(6));
    ASSERT_TRUE(Await("LoginComplete"));
    EXPECT_TRUE(engine->IsReloadRequired());
    EXPECT_EQ(engine->GetUser()->fullname, "Server");
    // The server's user brings no purse, and the local one is not merged into it, so no coins are
    // left.
    EXPECT_EQ(Coins(), -1);
}

// The empty name in the second change means "leave it", so Mai is still sent together with the new
// phone. The flag "true" goes out as "1".
TEST_F(SavedUserTest, AProfileFieldCanBeChangedButNotCleared) {
    StartLoggedIn();
    User change;
    change.fullname = "Mai";
    engine->UpdateUserProfile(change);
    change.fullname = "";
    change.phone = "555";
    change.is_test_user = "true";
    engine->UpdateUserProfile(change);
    Play(kTick);
    EXPECT_EQ(LastFields("/UpdateProfile"),
              R"({"Fullname":"Mai","Phone":"555","Email":"","Avatar":"","NotificationToken":")" +
                  engine->GetUser()->notification_token + R"(","IsTestUser":"1"})");
}

// The first body is broken, so nothing is delivered or kept, and the second call has to ask again.
// The third call is served from the cache although the server is back to the broken body: two
// deliveries from two requests.
TEST_F(SavedUserTest, OnlyAPictureThatDecodedIsDeliveredAndCached) {
    const Picture picture(2, 2, {1, 2, 3, 255});
    StartEngine();
    int delivered = 0;
    for (const std::string& body :
         {std::string("broken"), picture.ToPng(), std::string("broken")}) {
        peer.On("/files/pic.png", PeerAnswer{body});
        engine->LoadImage("/files/pic.png",
                          [&](const Picture& got) { delivered += got == picture; });
        Frames(3);
    }
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(peer.Requests("/files/pic.png").size(), 2u);
}

}  // namespace
}  // namespace snug
