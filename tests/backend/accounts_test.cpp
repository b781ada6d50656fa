/*
 * Plays accounts through the client engine: logins, merges, sign-outs, deletions, visits, avatars
 * and published configurations. A test starts the engine on a data folder, changes something and
 * plays some ticks so that the pushes go out, then reads the backend's store directly. The server
 * lives on while the engine is restarted, so a new data folder acts as a fresh installation that
 * meets the accounts made before. Whoever stops the server has to close the runtime first.
 */
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "backend/records/account_records.h"
#include "backend/tarn_adaptor.h"
#include "platform/gfx/picture.h"
#include "platform/io/digest.h"
#include "platform/io/gzip.h"
#include "platform/io/save_store.h"
#include "support/engine_test.h"
#include "support/test_server.h"

// The client against the real development backend.
namespace snug {
namespace {

constexpr const char* kHolder = "GameConfig_GameConfigurationHolder";
// The save entry that names an account whose deletion was asked for but not yet answered. It has
// to survive the end of the game.
constexpr const char* kUnsettledDeletion = "GameEngineUnsettledDeletion";

class AccountsTest : public EngineTest {
protected:
    // The social identities are fixed, so that signing in again later finds the same social
    // account.
    AccountsTest() {
        Set("ApiUrl", server->ApiUrl());
        Set("TestFacebookID", "123456789012");
        Set("TestEmail", "mai@example.com");
    }
    // The members of this class are destroyed before those of the base. Without this reset the
    // server would go while the engine still had connections to it.
    ~AccountsTest() override { runtime.reset(); }

    // Logs in on that data folder, stores the coins and waits for the push. Gives the user's id.
    std::string PlayOn(const std::string& dataFolder, int coins) {
        StartOn(dataFolder);
        EXPECT_TRUE(LogIn());
        engine->UpdateUserData(Purse(coins));
        // Three ticks are what these tests allow for a changed row to reach the backend.
        Play(3 * kTick);
        return engine->GetUser()->id;
    }

    // The folder stays in the options, so a plain StartEngine afterwards restarts the game on the
    // same data.
    void StartOn(const std::string& dataFolder) {
        options.dataFolder = folder.Path() / dataFolder;
        StartEngine();
    }

    // Gives -1 when the user or the row is missing, so that lost data can't be taken for an empty
    // purse.
    int CoinsOnServer(const std::string& userId) {
        const std::optional<User> user = server.FindUser(userId);
        const UserData* row = user ? user->FindUserData("snuggery_Purse") : nullptr;
        return row ? row->Parse<Purse>()->coins : -1;
    }

    // Puts a build straight into the backend's store. The checksum comes from the caller, so that
    // a test can give one that does not fit.
    void Publish(const std::string& holder, int64_t checksum) {
        server->WithStore([&](ServerStore& store) {
            BuildConfigurationInfo build;
            build.ConfigurationName = kHolder;
            build.UploadedURL = store.files.Add(Gzip(holder));
            build.Checksum = checksum;
            store.application.SetItem(
                {"GameEngine_BuildConfigurationLocation", build.ToJson(), ""});
        });
    }

    std::string HolderAfterStart() {
        StartEngine();
        EXPECT_TRUE(PlayUntil([&] { return engine->IsFirebaseApplicationDataLoaded(); }));
        return engine->GetApplicationDataItem(kHolder);
    }

    // As the backend does when the player deletes the account.
    void DeleteAtBackend(const std::string& userId) {
        server->WithStore([&](ServerStore& store) { store.accounts.Delete(userId); });
    }

    // The game's connections close first, so that the backend can listen on its port again.
    void StopServer() {
        runtime.reset();
        server.Stop();
    }

    // A game ended after the player confirmed the deletion of that account, and before the
    // backend's answer came.
    void StartAfterUnansweredDeletion(const std::string& userId) {
        // The entry is written in the function handed to StartEngine, as it has to be there for
        // the engine that is being started.
        StartEngine([&] { SaveStore::Get().SaveRaw(kUnsettledDeletion, userId); });
    }

    // Gives 0 as soon as a step is missing: the user, the row, readable JSON or the counter. The
    // user is kept in a variable because row points into it.
    int LoginsCountedAtBackend(const std::string& userId) {
        std::optional<User> user = server.FindUser(userId);
        const UserData* row = user ? user->FindUserData("snuggery_TarnEventCounterCache") : nullptr;
        const std::optional<Json> counts = row ? Json::Parse(row->attr_value) : std::nullopt;
        const Json* count = counts ? counts->Find("eventCounter_Login_000") : nullptr;
        return count ? count->AsInt() : 0;
    }

    TestServer server;
};

TEST_F(AccountsTest, AFirstLoginKeepsLocalProgressAndASecondFolderReceivesIt) {
    StartOn("first");
    // Stored before there is any account, so the login has to send these coins up and not clear
    // them.
    engine->UpdateUserData(Purse(7));
    ASSERT_TRUE(LogIn());
    const std::string id = engine->GetUser()->id;
    EXPECT_NE(id, "0");
    EXPECT_FALSE(engine->IsReloadRequired());
    Play(3 * kTick);
    EXPECT_EQ(CoinsOnServer(id), 7);
    EXPECT_EQ(server.FindUser(id)->notification_token, engine->GetUser()->notification_token);

    StartOn("second");
    ASSERT_TRUE(LogIn());
    // The new folder has none of the account's rows. They arrive with the login, and the game must
    // reload to show them.
    EXPECT_TRUE(engine->IsReloadRequired());
    EXPECT_EQ(engine->GetUser()->id, id);
    EXPECT_EQ(Coins(), 7);
}

TEST_F(AccountsTest, ALoginThatTimesOutLaterSucceedsAndPushesWhatWasPlayedMeanwhile) {
    AllowErrors("www is null or have error");
    server.Stop();
    StartEngine();
    engine->DoLogin();
    // DoLogin was called once, so the second time-out shows that the engine tries again by itself.
    ASSERT_TRUE(Await("TimeOut") && Await("TimeOut"));
    engine->UpdateUserData(Purse(3));
    server.Start();
    ASSERT_TRUE(Await("LoginComplete"));
    Play(3 * kTick);
    EXPECT_EQ(engine->calls["LoginComplete"], 1);
    EXPECT_EQ(CoinsOnServer(engine->GetUser()->id), 3);
}

TEST_F(AccountsTest, AMergeMovesEverythingOntoTheSocialAccountAndEndsTheDevices) {
    const std::string deviceUser = PlayOn("phone", 7);
    engine->SetLeaderBoardScore(deviceUser, "exp", 4);
    // The merge turns 12 into 112, and the login event that follows makes it 113.
    engine->UpdateUserData(UserData("Version", "12"));
    engine->LoginWithEmail({});
    ASSERT_TRUE(Await("Merged"));
    const std::string socialUser = engine->GetUser()->id;
    EXPECT_NE(socialUser, deviceUser);
    EXPECT_EQ(Row("Version"), "113") << "112, and the login event";
    Play(3 * kTick);
    EXPECT_EQ(CoinsOnServer(socialUser), 7);
    EXPECT_FALSE(server.FindUser(deviceUser));
    EXPECT_EQ(engine->calls["TokenInvalid"], 0);

    // The device's own account is gone, so the same data folder must now come back as the social
    // user.
    StartEngine();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(engine->GetUser()->id, socialUser);
    std::vector<LeaderBoardItem> board;
    engine->GetTopLeaderBoards("", "exp", SortType::Descendent, 5, [&](auto all) { board = all; });
    Play(2 * kTick);
    // The score was set for the device's user. One entry under the social user means that it was
    // moved and not copied.
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].user_id, socialUser);
}

TEST_F(AccountsTest, ASignOutHandsOverEvenTheLastRowsAndSigningInBringsThemBack) {
    PlayOn("phone", 7);
    engine->LoginToFacebook({});
    ASSERT_TRUE(Await("Merged"));
    const std::string socialUser = engine->GetUser()->id;

    // The row is stored while the sign-out's first push is under way.
    Play(3 * kTick);
    // Remembers where the log ends, because earlier pushes have left the same line in it.
    const size_t logged = LoggedText().size();
    engine->SignOutSocialLogin();
    ASSERT_TRUE(PlayUntil([&] {
        return LoggedText().find("UpdateUserData request sent", logged) != std::string::npos;
    }));
    // Too late for the request just sent, so the sign-out has to push once more before it reports
    // its end.
    engine->UpdateUserData(Purse(8));
    ASSERT_TRUE(Await("SignedOut"));
    EXPECT_EQ(CoinsOnServer(socialUser), 8);
    EXPECT_FALSE(engine->IsLogin());
    EXPECT_EQ(Coins(), -1);

    ASSERT_TRUE(LogIn());
    EXPECT_EQ(engine->calls["LoginComplete"], 4) << "twice after a sign-out";
    EXPECT_NE(engine->GetUser()->id, socialUser);
    // The first sign-in ended in a merge. This one ends in LoginComplete, and the rows of the
    // social account replace the local ones.
    engine->LoginToFacebook({});
    ASSERT_TRUE(Await("LoginComplete"));
    EXPECT_TRUE(engine->IsReloadRequired());
    EXPECT_EQ(Coins(), 8);
}

TEST_F(AccountsTest, ADeletedAccountIsGoneHereAndThere) {
    const std::string id = PlayOn("phone", 7);
    engine->DeleteUserAccount(*engine->GetUser());
    // Called before a tick has passed, so the deletion is still under way and must reach the
    // backend all the same.
    engine->LogoutAndClearMessages();
    Play(kTick);
    EXPECT_FALSE(server.FindUser(id));
    EXPECT_EQ(engine->calls["Deleted"], 1);
    // As the house does behind the login panel.
    engine->UpdateUserData(Purse(7));
    Play(kTick);

    // The next start must find neither the coins of the deleted account nor the 7 stored after the
    // deletion.
    StartEngine();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Coins(), -1);
}

TEST_F(AccountsTest, ADeletionBeforeTheLoginKeepsTheAccountHereAndThere) {
    const std::string id = PlayOn("phone", 7);
    // No LogIn follows, so the deletion is asked for before this run has been accepted by the
    // backend. It must fail once and clear nothing.
    StartOn("phone");
    int failures = 0;
    engine->DeleteUserAccount(*engine->GetUser(), {}, [&] { ++failures; });
    Play(kTick);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(engine->GetUser()->id, id);
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(CoinsOnServer(id), 7);
}

TEST_F(AccountsTest, AskingWhetherADeletedAccountIsThereMakesNoAccount) {
    const std::string id = PlayOn("phone", 7);
    DeleteAtBackend(id);
    StartAfterUnansweredDeletion(id);
    engine->DoLogin();
    ASSERT_TRUE(Await("Deleted"));
    Play(3 * kTick);
    // A login can make an account, so the empty list shows that the engine asked without making
    // one.
    EXPECT_THAT(server.AllUsers(), testing::IsEmpty());
    EXPECT_EQ(Coins(), -1);
}

TEST_F(AccountsTest, ASecondDeletionWhileTheFirstIsUnsettledKeepsItsRecord) {
    AllowErrors("www is null or have error");
    const std::string id = PlayOn("phone", 7);
    DeleteAtBackend(id);
    StopServer();
    StartAfterUnansweredDeletion(id);
    engine->DoLogin();
    Play(2 * kTick);
    // While the backend is away, a second request must neither replace nor drop the record of the
    // first, nor be reported as a failure.
    engine->DeleteUserAccount(*engine->GetUser());
    Play(2 * kTick);
    EXPECT_EQ(SaveStore::Get().LoadRaw(kUnsettledDeletion), id);
    EXPECT_EQ(engine->calls["DeletionFailed"], 0);

    server.Start();
    ASSERT_TRUE(Await("Deleted", 120));
    Play(3 * kTick);
    EXPECT_THAT(server.AllUsers(), testing::IsEmpty());
    EXPECT_FALSE(SaveStore::Get().LoadRaw(kUnsettledDeletion));
}

TEST_F(AccountsTest, ASignInWhileADeletionSettlesMergesNothing) {
    AllowErrors("www is null or have error");
    const std::string id = PlayOn("phone", 7);
    StopServer();
    StartAfterUnansweredDeletion(id);
    engine->DoLogin();
    Play(2 * kTick);
    server.Start();
    engine->LoginWithEmail({});
    Play(4 * kTick);
    // Only the old account may hold a purse. A merge would have carried the coins into another
    // one.
    for (User& user : server.AllUsers()) {
        EXPECT_TRUE(user.id == id || !user.GetUserData<Purse>()) << "user " << user.id;
    }
    EXPECT_EQ(engine->calls["Merged"], 0);
}

TEST_F(AccountsTest, TheQuestionsWhetherADeletedAccountIsThereComeOneAtATimeAndEnd) {
    AllowErrors("www is null or have error");
    const std::string id = PlayOn("phone", 7);
    DeleteAtBackend(id);
    StopServer();
    StartAfterUnansweredDeletion(id);
    const size_t logged = LoggedText().size();
    // Called twice on purpose: the second call must not start a second round of questions.
    engine->DoLogin();
    engine->DoLogin();
    Play(600);
    int questions = 0;
    // Counts the log lines written since the mark. Moving on by one character after each match
    // keeps the same line from being found again.
    for (size_t at = logged; (at = LoggedText().find("is still there", at)) != std::string::npos;
         ++at) {
        ++questions;
    }
    // The engine gives up after a few questions and says so once, while the record stays for a
    // later start.
    EXPECT_LE(questions, 6);
    EXPECT_EQ(engine->calls["DeletionUnsettled"], 1);
    EXPECT_EQ(SaveStore::Get().LoadRaw(kUnsettledDeletion), id);
}

TEST_F(AccountsTest, EveryAcceptedLoginIsCountedOnce) {
    const std::string id = PlayOn("first", 7);
    EXPECT_EQ(LoginsCountedAtBackend(id), 1);
    // The counter comes down with the account's rows, so the login in a new folder must raise it
    // to 2 and not begin again at 1.
    StartOn("second");
    ASSERT_TRUE(LogIn());
    ASSERT_EQ(engine->GetUser()->id, id);
    engine->UpdateUserData(Purse(8));
    Play(3 * kTick);
    EXPECT_EQ(LoginsCountedAtBackend(id), 2);
}

TEST_F(AccountsTest, AUserMayVisitAnotherButNotTouchTheirRowsOrScores) {
    const std::string other = PlayOn("theirs", 7);
    // With another device id the second folder gets an account of its own. With the same id it
    // would get the first one again.
    Set("DeviceId", "device-2");
    PlayOn("mine", 1);

    std::string outcomes;
    engine->SetLeaderBoardScore(
        other, "exp", 99, [&](int) { outcomes += "scored "; }, [&] { outcomes += "refused "; });
    Play(2 * kTick);
    // Built by hand, because the engine's UpdateUserData takes no user id and so can't name
    // somebody else.
    UpdateUserDataRequest forged;
    forged.UserId = ApiUtils::EncodeXor(other);
    forged.UserDatas = {UserData("Version", "999"), UserData("snuggery_Purse", Purse(0).ToJson())};
    Tell<UpdateUserDataResponse>(
        "UpdateUserData", forged, [&] { outcomes += "stored "; },
        [&](int) { outcomes += "refused "; });
    TarnAdaptor::DeleteUserData(*server.FindUser(other), "");
    Play(2 * kTick);
    engine->GetRandomFriend(
        [&](User user) { outcomes += std::to_string(user.GetUserData<Purse>()->coins); }, other);
    Play(2 * kTick);
    // The ticks between the attempts fix the order: the score and the forged rows are refused, and
    // then the visit still reads the 7 coins.
    EXPECT_EQ(outcomes, "refused refused 7");
    EXPECT_EQ(CoinsOnServer(other), 7);
}

TEST_F(AccountsTest, AnAvatarOutlivesAChangeOfTheBackendsPort) {
    const Picture picture(3, 3, {9, 8, 7, 255});
    PlayOn("first", 1);
    engine->UploadAvatar(picture);
    Play(4 * kTick);

    runtime.reset();
    server.Stop();
    // Takes over the folder and the settings of the stopped server, so the stored avatar is the
    // same while the address is a new one.
    DevServer moved(server.folder.Path(), server.settings);
    Set("ApiUrl", moved.ApiUrl());
    StartOn("second");
    ASSERT_TRUE(LogIn());
    Picture loaded;
    engine->LoadAvatar([&](const Picture& avatar) { loaded = avatar; });
    Frames(3);
    EXPECT_EQ(loaded, picture);
    // The moved server is a local and is gone before the fixture's destructor runs, so the
    // connections to it have to be closed here.
    runtime.reset();
}

TEST_F(AccountsTest, APublishedConfigurationIsDownloadedCheckedAndKept) {
    const std::string second = R"({"Incremental":2,"pets":[]})";
    Publish(second, Crc32(second));
    EXPECT_EQ(HolderAfterStart(), second);

    const std::string third = R"({"Incremental":3,"pets":[]})";
    // One off the right checksum. The download is dropped and the second configuration stays,
    // although 3 is the higher number.
    Publish(third, Crc32(third) + 1);
    EXPECT_EQ(HolderAfterStart(), second);
    EXPECT_TRUE(WasLogged("Check sum is invalid --> continue without update"));

    // The checksum now fits, but 15 in the built-in configuration is higher than the published 3,
    // so the built-in one is used.
    const std::string built = R"({"Incremental":15,"pets":[]})";
    AddResource("Data/Built.txt", built);
    Set("gameConfigText", "Data/Built");
    Publish(third, Crc32(third));
    EXPECT_EQ(HolderAfterStart(), built);
}

}  // namespace
}  // namespace snug
