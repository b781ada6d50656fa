/*
 * Scripts login replies and checks which copy of the user survives, who counts as logged in and
 * what is sent afterwards. A test sets the reply, starts the engine, logs in and then looks at the
 * purse, the call counts and the recorded requests. The number of coins tells the copies apart,
 * since the server's user has 99 and the local one another number. Failures must leave the local
 * user as it was.
 */
#include "backend/cache/message_helper.h"
#include "support/engine_test.h"

// How the client takes replies that the development backend never gives.
namespace snug {
namespace {

class LoginTest : public ScriptedEngineTest {
protected:
    // Builds the server's user 42 with the given Version and 99 coins. The text in more is pasted
    // in behind the user, so it has to begin with a comma to keep the reply valid JSON.
    void AnswerLogin(int version, const std::string& more = "", int status = 0) {
        User user;
        user.id = "42";
        user.status = UserStatus::ACTIVE;
        user.user_ages = 7;
        user.user_datas = {UserData("Version", std::to_string(version)),
                           UserData("snuggery_Purse", Purse(99).ToJson())};
        Answer("/Login", R"({"Token":"session-42","User":)" + user.ToJson() + more + "}", status);
    }
};

// Server 7 beats local 5, and nothing is pushed. On a tie or with a newer local copy, the local
// coin stays and is pushed once. Status 50 reverses this: the server's 99 coins win although its
// version 5 is older than 7.
TEST_F(LoginTest, TheNewerCopyWinsAndAnIntegrityFailureAlwaysTakesTheServers) {
    const struct {
        int local, server, status, coins;
        size_t pushes;
    } cases[] = {{5, 7, 0, 99, 0}, {7, 7, 0, 1, 1}, {7, 5, 0, 1, 1}, {7, 5, 50, 99, 0}};
    for (const auto& one : cases) {
        SCOPED_TRACE(fmt::format("{} against {}, status {}", one.local, one.server, one.status));
        StartEngine();
        engine->UpdateUserData(Purse(1));
        // Has to come after the purse, because storing a record raises the version by itself and
        // would move it off the case's number.
        engine->UpdateUserData(UserData("Version", std::to_string(one.local)));
        const size_t before = Sent("/UpdateUserData").size();
        AnswerLogin(one.server, "", one.status);
        ASSERT_TRUE(LogIn());
        Frames();
        EXPECT_EQ(Coins(), one.coins);
        // A reload is called for exactly when the server's copy has replaced the local one.
        EXPECT_EQ(engine->IsReloadRequired(), one.coins == 99);
        EXPECT_EQ(Sent("/UpdateUserData").size() - before, one.pushes);
        EXPECT_EQ(engine->calls["LoginComplete"], 1);
    }
    EXPECT_TRUE(WasLogged("OnEvent: Login_007"));
}

// Status 50 would normally install the server's user, but there is none in these replies. A token
// alone must not log the player in, whatever the status.
TEST_F(LoginTest, AReplyWithoutAUserLogsNobodyIn) {
    StartEngine();
    engine->UpdateUserData(Purse(1));
    const std::string before = engine->GetUser()->ToJson();
    for (const int status : {0, 10, 50, 3}) {
        Answer("/Login", R"({"Token":"session-42"})", status);
        engine->LoginWithDeviceID();
        engine->LoginToTarnWithSocialId("123456789012", ClientLoginMethod::LOGIN_FACEBOOK, "", "");
        Frames(3);
    }
    EXPECT_FALSE(engine->IsLogin());
    // The engine is not restarted in the loop, so the count adds up to one for each of the four
    // statuses. The device login fails without adding to it.
    EXPECT_EQ(engine->calls["SocialFailed"], 4);
    EXPECT_EQ(engine->GetUser()->ToJson(), before);
}

// After the failure is reported, the client repeats the login on its own. The player hears of one
// failure, and the repeated request carries the same token and address.
TEST_F(LoginTest, ASocialLoginThatTimesOutFailsOnceAndIsSentAgainUnchanged) {
    AllowErrors("Login: ");
    peer.On("/Login", PeerAnswer{"", 503});
    StartEngine();
    bool isDone = false;
    engine->LoginToTarnWithSocialId("local-id-token", ClientLoginMethod::LOGIN_GOOGLE, "a@b.cc",
                                    "555", [&] { isDone = true; });
    // The good answer is set only after the failure has been seen, so the first attempt is certain
    // to meet the 503.
    ASSERT_TRUE(Await("SocialFailed"));
    AnswerLogin(3);
    ASSERT_TRUE(PlayUntil([&] { return isDone; }));
    EXPECT_EQ(engine->calls["SocialFailed"], 1);
    EXPECT_EQ(LastFields("/Login"),
              R"({"AuthenticationMethod":"QQ==","FacebookId":"","Username":"","Password":"",)"
              R"("Email":"a@b.cc","EmailToken":"local-id-token"})");
}

// The second reply lists message "a" again without a status. The local Read must win over it, "b"
// comes in as New, and "a" must not appear twice.
TEST_F(LoginTest, AKnownMessageKeepsItsLocalStatusOverARestart) {
    AnswerLogin(0, R"(,"UserMessages":[{"id":"a"}])");
    StartLoggedIn();
    MessageHelper::UpdateMessageStatus("a", MessageStatus::Read, {});

    AnswerLogin(0, R"(,"UserMessages":[{"id":"a"},{"id":"b"}])");
    StartLoggedIn();
    ASSERT_EQ(engine->inbox.size(), 2u);
    EXPECT_EQ(engine->inbox[0].status, MessageStatus::Read);
    EXPECT_EQ(engine->inbox[1].status, MessageStatus::New);
    EXPECT_EQ(MessageHelper::GetUserMessages()->size(), 2u);
    EXPECT_EQ(LastFields("/UpdateMessageStatus"), R"({"MessageId":"a","Status":2})");
}

// The Facebook id in the second round has 11 digits and the address has no @ sign. Each of the
// three attempts has to report its own error, and no login request may go out.
TEST_F(LoginTest, ASignInWithoutAValidTestIdentityFailsBeforeTheBackendHearsOfIt) {
    AllowErrors("[GoogleAdaptor] Got Error: InvalidAccount");
    for (const auto& [facebookId, email] :
         {std::pair("", ""), std::pair("12345678901", "no-address")}) {
        Set("TestFacebookID", facebookId);
        Set("TestEmail", email);
        StartEngine();
        int errors = 0;
        // The first Google attempt fails for coming before the set-up.
        engine->LoginWithEmail({}, [&] { ++errors; });
        engine->LoginWithEmail({}, [&] { ++errors; });
        engine->LoginToFacebook({}, [&] { ++errors; });
        Play(2 * kTick);
        EXPECT_EQ(errors, 3);
    }
    EXPECT_TRUE(Sent("/Login").empty());
}

// The answers fail in three ways: an HTTP error, a refusing status, and a success whose data is
// empty. None of them confirms the sign-out, so the login and the 5 coins stay.
TEST_F(LoginTest, ASignOutThatTheBackendDoesNotConfirmLeavesThePlayerSignedIn) {
    AllowErrors("UpdateUserData: ");
    Answer("/Login",
           R"({"User":{"id":"42","authentication_method":"1","status":1},"Token":"session-42"})");
    StartEngine();
    engine->LoginToTarnWithSocialId("123456789012", ClientLoginMethod::LOGIN_FACEBOOK, "", "");
    ASSERT_TRUE(Await("LoginComplete"));
    engine->UpdateUserData(Purse(5));
    for (const PeerAnswer& answer : {PeerAnswer{"", 500}, PeerAnswer{R"({"status":4})"},
                                     PeerAnswer{R"({"status":1,"data":{}})"}}) {
        peer.On("/UpdateUserData", answer);
        // An ordinary push has failed by then, so nothing counts as unsent.
        Play(3 * kTick);
        engine->SignOutSocialLogin();
        EXPECT_TRUE(Await("SignOutFailed")) << answer.body;
    }
    EXPECT_TRUE(engine->IsLogin());
    EXPECT_EQ(Coins(), 5);

    StartEngine();
    // The restarted engine has not logged in, so there is nothing to sign out from. It fails in
    // the same way and keeps the saved coins.
    engine->SignOutSocialLogin();
    EXPECT_TRUE(Await("SignOutFailed")) << "not logged in";
    EXPECT_EQ(Coins(), 5);
}

}  // namespace
}  // namespace snug
