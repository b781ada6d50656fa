#include <chrono>
#include <thread>

#include "backend/api/api_settings.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/tarn_engine.h"
#include "e2e/account_change.h"
#include "game/manager/game_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "model/util/time_text.h"
#include "platform/widgets/image.h"
#include "support/drive_process.h"
#include "support/game_test.h"
#include "support/scripted_peer.h"
#include "support/test_server.h"
#include "ui/account/user_profile_panel.h"
#include "ui/home/home_ui.h"

namespace snug {
namespace {

struct Departure {
    const char* name;
    bool isLinked;
    const char* leave;
    // What the player is told.
    const char* told;

    friend void PrintTo(const Departure& departure, std::ostream* out) { *out << departure.name; }
};

class LeavingTest : public AccountChange, public testing::WithParamInterface<Departure> {};

// The old player stays behind the welcome for a while, and then a new Google account comes.
TEST_P(LeavingTest, NothingOfTheOldPlayerReachesTheNextAccount) {
    EnterHouse();
    const int newPlayersCoins = GameManager::instance->GetCoin();
    if (GetParam().isLinked) {
        Do(kLinkFacebook);
    }
    Settle(12345, "Ana");
    const std::string oldUser = UserId();
    const std::string oldToken = SessionToken();
    const std::string leftAt = SortableLocalTimeNow();

    Do(GetParam().leave);
    Do(GetParam().told);
    Do("until OnQuickLogin");
    const size_t sentBefore = RequestCount();
    GameManager::instance->AddCoin(1);
    Do("wait 60");
    EXPECT_EQ(SentUnder(oldToken, sentBefore), 0);
    EXPECT_EQ(GameManager::instance->myPlayer.playerName.find("Ana"), std::string::npos);

    Do("tap OnLoginGoogle\n wait 5");
    AwaitScene("House");
    Do("until OnShopPanel\n wait 12");
    const std::string newUser = UserId();
    ASSERT_NE(newUser, oldUser);
    // What was queued for the old account went under its session, or nowhere.
    for (const TarnEvent& event : EventsSentUnder(SessionToken())) {
        EXPECT_GE(event.eventDate, leftAt) << event.eventName;
    }
    EXPECT_EQ(CountAtBackend(newUser, "Login_000"), 1);
    EXPECT_EQ(GameManager::instance->GetCoin(), newPlayersCoins + 1);
    EXPECT_NE(GameManager::instance->myPlayer.playerName, "Ana");
    ASSERT_TRUE(Stored(newUser));
    EXPECT_EQ(Stored(newUser)->coin, newPlayersCoins + 1);
    EXPECT_NE(Stored(newUser)->playerName, "Ana");
    EXPECT_NE(server.FindUser(newUser)->fullname, "Ana");
    // A signed-out player keeps all at the backend; a deleted one is gone.
    const std::optional<PlayerData> left = Stored(oldUser);
    EXPECT_EQ(left ? left->coin : 0, GetParam().isLinked ? 12345 : 0);

    // A restart does not bring the old player back either.
    Launch();
    AwaitScene("House");
    Do("wait 5");
    EXPECT_EQ(UserId(), newUser);
    EXPECT_EQ(GameManager::instance->GetCoin(), newPlayersCoins + 1);
}

INSTANTIATE_TEST_SUITE_P(Account, LeavingTest,
                         testing::Values(Departure{"Deleted", false, kDelete, kToldOfDeletion},
                                         Departure{"SignedOut", true, kSignOut, ""}),
                         [](const auto& info) { return info.param.name; });

struct Refusal {
    const char* name;
    const char* operation;
    PeerAnswer answer;
    const char* script;
    int dialog;
    // From where the player was left.
    const char* back;

    friend void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }
};

// A deletion or a sign-out that the backend does not confirm.
class RefusalTest : public AccountChange, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, IsToldAndThePlayerPlaysOnAsBefore) {
    AllowErrors("URL: http://127.0.0.1");
    EnterHouse();
    Do(kLinkFacebook);
    Settle(4321, "Ana");
    const std::string userId = UserId();

    Answer(GetParam().operation, GetParam().answer);
    Do(GetParam().script);
    Do("until NotificationPopup");
    EXPECT_EQ(NoticeText(), GameManager::Dialog(GetParam().dialog));
    Do("tap OK\n wait 3");
    Do(GetParam().back);
    Do("tap OnShopPanel\n until ShopPanel");
    EXPECT_FALSE(Sees("OnQuickLogin"));
    EXPECT_FALSE(Sees("WaitingScreen"));
    EXPECT_TRUE(TarnEngine::instance->IsLogin());
    EXPECT_EQ(UserId(), userId);
    EXPECT_EQ(GameManager::instance->GetCoin(), 4321);

    Restore(GetParam().operation);
    Launch();
    AwaitScene("House");
    Do("wait 5");
    EXPECT_EQ(UserId(), userId);
    EXPECT_EQ(GameManager::instance->myPlayer.playerName, "Ana");
    EXPECT_EQ(Stored(userId)->coin, 4321);
}

INSTANTIATE_TEST_SUITE_P(
    Account, RefusalTest,
    testing::Values(
        Refusal{"DeletionRefused", "DeleteUserData", {kRefusal}, kDelete, 390, kCloseProfile},
        Refusal{"DeletionTimedOut",
                "DeleteUserData",
                {.manner = Manner::Silent},
                kDelete,
                390,
                kCloseProfile},
        Refusal{"SignOutRefused", "UpdateUserData", {kRefusal}, kSignOut, 391, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(AccountChange, AMergeKeepsThePlayersPhoto) {
    EnterHouse();
    Do("tap OnUserInfoPanel\n tap OnAvatarPanel\n tap TakePhoto\n until OnShopPanel\n wait 12");
    const std::string photo = TarnEngine::instance->GetUser()->avatar;
    ASSERT_FALSE(photo.empty());

    Do("tap OnUserInfoPanel\n until ConnectGoogle\n tap ConnectGoogle\n wait 5");
    AwaitScene("House");
    Do("until OnShopPanel\n wait 12");
    EXPECT_EQ(TarnEngine::instance->GetUser()->authentication_method, "2");
    EXPECT_EQ(TarnEngine::instance->GetUser()->avatar, photo);
    EXPECT_EQ(server.FindUser(UserId())->avatar, photo);
    const Drawing& portrait = HomeUI::instance->userProfilePanel->avatar->drawing;
    EXPECT_TRUE(portrait && portrait.Path().empty()) << "it is not the photo";
}

struct SavedIdentity {
    const char* name;
    const char* method;
    std::string User::*identity;

    friend void PrintTo(const SavedIdentity& saved, std::ostream* out) { *out << saved.name; }
};

class EmptyIdentityTest : public AccountChange,
                          public testing::WithParamInterface<SavedIdentity> {};

// Such a record is refused by the backend, or taken for an account of its own.
TEST_P(EmptyIdentityTest, LogsInByTheDevice) {
    EnterHouse();
    Settle(777, "Ana");
    const std::string userId = UserId();
    const std::shared_ptr<User> user = TarnEngine::instance->GetUser();
    user->authentication_method = GetParam().method;
    user->facebook_id = "100000000001";
    user->email = "ana@example.org";
    user->email_token = "local-id-token:ana@example.org";
    (*user).*GetParam().identity = "";
    TarnEngine::instance->UpdateUserProfile(*user);

    Launch();
    AwaitScene("House");
    Do("wait 5");
    EXPECT_TRUE(TarnEngine::instance->IsLogin());
    EXPECT_EQ(UserId(), userId);
    EXPECT_EQ(GameManager::instance->GetCoin(), 777);
}

INSTANTIATE_TEST_SUITE_P(
    Account, EmptyIdentityTest,
    testing::Values(SavedIdentity{"FacebookWithoutId", "1", &User::facebook_id},
                    SavedIdentity{"GoogleWithoutEmail", "2", &User::email},
                    SavedIdentity{"AppleWithoutToken", "5", &User::email_token}),
    [](const auto& info) { return info.param.name; });

// A player on two games signs in to one Google account on both, and deletes it on the first.
TEST_F(AccountChange, ADeletedPlayerDoesNotComeBackFromTheOtherGamesCopy) {
    MoveTo("first", "phone-1");
    EnterHouse();
    Do(kLinkGoogle);
    AwaitScene("House");
    Do("until OnShopPanel");
    Settle(12345, "Ana");
    const std::string account = UserId();

    MoveTo("second", "phone-2");
    EnterHouse();
    Do(kLinkGoogle);
    AwaitScene("House");
    Do("until OnShopPanel\n wait 12");
    ASSERT_EQ(UserId(), account);
    ASSERT_EQ(GameManager::instance->GetCoin(), 12345);

    MoveTo("first", "phone-1");
    Launch();
    AwaitScene("House");
    Do("until OnShopPanel\n wait 5");
    Do(kDelete);
    Do(kToldOfDeletion);
    ASSERT_FALSE(server.FindUser(account));

    MoveTo("second", "phone-2");
    Launch();
    AwaitScene("House");
    Do("until NotificationPopup");
    EXPECT_EQ(NoticeText(), GameManager::Dialog(393));
    Do("tap OK\n until OnQuickLogin");
    EXPECT_NE(GameManager::instance->GetCoin(), 12345);
    EXPECT_NE(GameManager::instance->myPlayer.playerName, "Ana");
    Do("tap OnQuickLogin\n wait 3");
    AwaitScene("House");
    Do("until OnShopPanel\n wait 12");
    GameManager::instance->AddCoin(1);
    Do("wait 12");
    EXPECT_TRUE(TarnEngine::instance->IsLogin());
    EXPECT_NE(UserId(), account);
    EXPECT_NE(GameManager::instance->GetCoin(), 12346);
    EXPECT_THAT(HoldersOf("Ana"), testing::IsEmpty());
    EXPECT_FALSE(server.FindUser(account));
}

// The merge's deletion of the device account never reaches the backend, and the game ends.
TEST_F(AccountChange, AMergedDeviceAccountIsRetiredInTheEnd) {
    AllowErrors("URL: http://127.0.0.1");
    EnterHouse();
    Settle(4321, "Ana");
    const std::string device = UserId();
    Answer("DeleteUserData", {.manner = Manner::CutShort});
    Do(kLinkGoogle);
    AwaitScene("House");
    Do("until OnShopPanel\n wait 12");
    const std::string social = UserId();
    ASSERT_NE(social, device);
    ASSERT_TRUE(server.FindUser(device));

    Restore("DeleteUserData");
    Launch();
    AwaitScene("House");
    Do("wait 12");
    EXPECT_FALSE(server.FindUser(device));
    EXPECT_EQ(Stored(social)->coin, 4321);
    EXPECT_THAT(HoldersOf("Ana"), testing::ElementsAre(social));
}

// The backend deleted the account, but the game never heard so.
class UnansweredDeletionTest : public AccountChange {
protected:
    // The player of an account with progress, who asks for its deletion.
    void SetUp() override {
        AllowErrors("URL: http://127.0.0.1");
        EnterHouse();
        Settle(4321, "Ana");
        _userId = UserId();
    }

    // Finds the deletion done: the welcome screen, a new house, and no account made of the old.
    void ExpectDeletionSettled() {
        Do("until NotificationPopup");
        EXPECT_EQ(NoticeText(), GameManager::Dialog(392));
        Do("tap OK\n until OnQuickLogin");
        EXPECT_FALSE(server.FindUser(_userId));
        EXPECT_NE(GameManager::instance->GetCoin(), 4321);
        EXPECT_NE(GameManager::instance->myPlayer.playerName, "Ana");
        EXPECT_FALSE(TarnEngine::instance->IsLogin());
        Do("wait 12");
        EXPECT_FALSE(Stored(UserId()) && Stored(UserId())->coin == 4321);

        Launch();
        AwaitScene("House");
        Do("until OnQuickLogin\n wait 12");
        EXPECT_NE(GameManager::instance->GetCoin(), 4321);
        EXPECT_FALSE(Stored(UserId()) && Stored(UserId())->coin == 4321);
    }

    std::string _userId;
};

TEST_F(UnansweredDeletionTest, IsFoundDoneBeforeThePlayerIsTold) {
    LoseAnswer("DeleteUserData");
    Do(kDelete);
    ExpectDeletionSettled();
}

TEST_F(UnansweredDeletionTest, IsFoundDoneAtTheNextStartAfterAKill) {
    const std::filesystem::path settings =
        folder.Write("killed/settings.json", options.runtime.settings.Dump());
    const std::filesystem::path script = folder.Write(
        "killed/script", fmt::format("until OnUserInfoPanel 30\n{}\nwait 600\n", kDelete));
    driver.reset();
    LoseAnswer("DeleteUserData", Manner::Silent);
    {
        DriveProcess game(options.runtime.dataFolder, settings, script);
        // However slowly a loaded machine starts the game: the bound only ends a hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (server.FindUser(_userId)) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "no deletion reached the backend";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    Launch();
    Restore("DeleteUserData");
    AwaitScene("House");
    ExpectDeletionSettled();
}

// The game is killed before the deletion gets anywhere: the next start tells the player so.
TEST_F(UnansweredDeletionTest, IsToldAtTheNextStartWhenTheBackendNeverHadIt) {
    const std::filesystem::path settings =
        folder.Write("killed/settings.json", options.runtime.settings.Dump());
    const std::filesystem::path script = folder.Write(
        "killed/script", fmt::format("until OnUserInfoPanel 30\n{}\nwait 600\n", kDelete));
    Answer("DeleteUserData", {.manner = Manner::Silent});
    driver.reset();
    const size_t sent = RequestCount();
    {
        DriveProcess game(options.runtime.dataFolder, settings, script);
        // However slowly a loaded machine starts the game: the bound only ends a hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (RequestsOf("DeleteUserData", sent) == 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "no deletion was asked for";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    Launch();
    Restore("DeleteUserData");
    AwaitScene("House");
    Do("until NotificationPopup");
    EXPECT_EQ(NoticeText(), GameManager::Dialog(390));
    Do("tap OK\n wait 12");
    EXPECT_EQ(UserId(), _userId);
    EXPECT_EQ(GameManager::instance->GetCoin(), 4321);
    EXPECT_EQ(Stored(_userId)->coin, 4321);
}

// A player who has not logged in since they arrived on this install, or since they signed out.
struct Idling {
    const char* name;
    bool isSignedOut;

    friend void PrintTo(const Idling& idling, std::ostream* out) { *out << idling.name; }
};

class IdleWelcomeTest : public AccountChange, public testing::WithParamInterface<Idling> {
protected:
    // From an account with progress on the device "phone-1", to the welcome screen.
    void Leave() {
        if (!GetParam().isSignedOut) {
            MoveTo("reinstalled", "phone-1");
            Launch();
            AwaitScene("House");
            return;
        }
        // Another device's player has made a Google account. This one signs in to it, which keeps
        // the device account as it was, and signs out again.
        const std::string mine = options.runtime.dataFolder.string();
        MoveTo("other", "phone-2");
        EnterHouse();
        Do(kLinkGoogle);
        MoveTo(mine, "phone-1");
        Launch();
        AwaitScene("House");
        Do(kLinkGoogle);
        AwaitScene("House");
        Do("until OnShopPanel\n wait 12");
        Do(kSignOutGoogle);
    }
};

// The game waits behind the welcome screen, start after start, for a long while, before the player
// chooses to play.
TEST_P(IdleWelcomeTest, AndThenPlaysOnTheirAccount) {
    options.runtime.settings.Set("DeviceId", "phone-1");
    EnterHouse();
    Settle(4321, "Ana");
    const std::string userId = UserId();
    const int version = TarnEngine::instance->GetUser()->GetUserDataInt("Version");

    Leave();
    for (int start = 0; start < 3; ++start) {
        if (start > 0) {
            Launch();
            AwaitScene("House");
        }
        Do("until OnQuickLogin\n wait 930");
    }
    if (!GetParam().isSignedOut) {
        ASSERT_GT(TarnEngine::instance->GetUser()->GetUserDataInt("Version"), version)
            << "the new install should have stored more changes than the account has";
    }

    Launch();
    AwaitScene("House");
    Do("until OnQuickLogin\n tap OnQuickLogin\n wait 3");
    AwaitScene("House");
    Do("until OnShopPanel\n wait 12");
    EXPECT_EQ(UserId(), userId);
    EXPECT_EQ(GameManager::instance->GetCoin(), 4321);
    EXPECT_EQ(GameManager::instance->myPlayer.playerName, "Ana");
    EXPECT_EQ(Stored(userId)->coin, 4321);
}

INSTANTIATE_TEST_SUITE_P(Account, IdleWelcomeTest,
                         testing::Values(Idling{"Reinstalled", false}, Idling{"SignedOut", true}),
                         [](const auto& info) { return info.param.name; });

// A stored Google login that has lost its e-mail fell back to the device, which made a new device
// account of the player, who went on playing there.
TEST_F(AccountChange, ASignInAfterTheFallbackKeepsTheNewerProgress) {
    EnterHouse();
    Do(kLinkGoogle);
    AwaitScene("House");
    Do("until OnShopPanel");
    Settle(100, "Ana");
    const std::string social = UserId();
    const std::shared_ptr<User> user = TarnEngine::instance->GetUser();
    user->email = "";
    TarnEngine::instance->UpdateUserProfile(*user);

    Launch();
    AwaitScene("House");
    Do("wait 5");
    const std::string device = UserId();
    ASSERT_NE(device, social);
    Do("tap OnUserInfoPanel\n until ConnectGoogle");
    EXPECT_TRUE(Sees("ConnectFacebook")) << "the profile offers only a sign-out";
    Do(kCloseProfile);
    Settle(4321, "Ana");

    Do(kLinkGoogle);
    AwaitScene("House");
    Do("until OnShopPanel\n wait 12");
    EXPECT_EQ(UserId(), social);
    EXPECT_EQ(GameManager::instance->GetCoin(), 4321);
    ASSERT_TRUE(Stored(social));
    EXPECT_EQ(Stored(social)->coin, 4321);
    EXPECT_FALSE(server.FindUser(device)) << "a copy of the player stays on the device account";
}

TEST_F(AccountChange, TheFirstTapOnGoogleSignsIn) {
    Launch();
    Do("until OnLoginGoogle\n tap OnLoginGoogle\n wait 5");
    EXPECT_NE(NoticeText(), GameManager::Dialog(215));
    AwaitScene("House");
    Do("until OnShopPanel");
    EXPECT_FALSE(Sees("OnQuickLogin"));
    EXPECT_EQ(TarnEngine::instance->GetUser()->authentication_method, "2");
}

}  // namespace
}  // namespace snug
