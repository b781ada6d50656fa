#include "backend/api/api_settings.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "platform/widgets/image.h"
#include "support/game_test.h"
#include "support/scripted_peer.h"
#include "support/test_server.h"
#include "ui/account/user_profile_panel.h"
#include "ui/home/home_ui.h"

namespace snug {
namespace {

using Manner = PeerAnswer::Manner;

constexpr const char* kRefusal = R"({"code":200,"status":1,"error":"Refused","data":{}})";
constexpr const char* kLinkFacebook =
    "tap OnUserInfoPanel\n until ConnectFacebook\n tap ConnectFacebook\n wait 12";
constexpr const char* kDelete =
    "tap OnUserInfoPanel\n until OnDelete\n tap OnDelete\n tap OnConfirmDelete";
constexpr const char* kCloseProfile = "until UserInfoPanel\n tap Close";
// On a linked account the Facebook button signs out.
constexpr const char* kSignOut =
    "tap OnUserInfoPanel\n until ConnectFacebook\n tap ConnectFacebook";

// The game on the development backend, behind a relay that can answer one operation in its place.
// Both test identities are in the settings, so either social sign-in succeeds.
class AccountChange : public GameTest {
protected:
    AccountChange() {
        _relay.On("", Forward());
        options.runtime.settings.Set("ApiUrl", _relay.Url("/api"));
        options.runtime.settings.Set("TestFacebookID", "100000000001");
        options.runtime.settings.Set("TestEmail", "ana@example.org");
    }
    ~AccountChange() override { driver.reset(); }

    // The relay answers that operation so; a silent answer times out at once.
    void Answer(const std::string& operation, PeerAnswer answer) {
        HttpClient::Get().SetTimeoutScale(answer.manner == Manner::Silent ? 0.002 : 1);
        _relay.On("/" + operation, std::move(answer));
    }
    // The backend answers it again.
    void Restore(const std::string& operation) {
        HttpClient::Get().SetTimeoutScale(1);
        _relay.On("/" + operation, Forward());
    }

    // Gives the player that many coins and that name, and waits until the backend has them.
    void Settle(int coins, const std::string& name) {
        GameManager::instance->AddCoin(coins - GameManager::instance->GetCoin());
        RenamePlayer(name);
        Do("wait 12");
    }

    static std::string UserId() { return TarnEngine::instance->GetUser()->id; }

    // The player as the backend holds them; none for an account that it does not have.
    std::optional<PlayerData> Stored(const std::string& userId) {
        std::optional<User> user = server.FindUser(userId);
        return user ? user->GetUserData<PlayerData>() : std::nullopt;
    }

    // How many of the requests from the `from`th on carry that session's token.
    int SentUnder(const std::string& token, size_t from) {
        const std::vector<PeerRequest> requests = _relay.Requests();
        return static_cast<int>(std::count_if(
            requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end(),
            [&](const PeerRequest& request) {
                return request.body.find("\"Token\":\"" + token + "\"") != std::string::npos;
            }));
    }
    size_t RequestCount() const { return _relay.Requests().size(); }

    static std::string NoticeText() {
        const Ref<NotificationPopup> popup = TarnManager::instance->notificationPopup;
        return popup ? popup->description->text : "";
    }

    TestServer server;

private:
    ScriptedPeer::Script Forward() {
        return [origin = server->Origin()](const PeerRequest& request) {
            const std::string url = origin + request.path;
            HttpRequest onward = request.form.empty() ? HttpRequest::PostJson(url, request.body)
                                                      : HttpRequest::PostForm(url, request.form);
            return PeerAnswer{HttpClient().SendAndWait(std::move(onward)).body};
        };
    }

    ScriptedPeer _relay;
};

struct Departure {
    const char* name;
    bool isLinked;
    const char* leave;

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
    const std::string oldToken =
        RuntimeParameters::GetInstance().GetStringValule(ApiSettings::SESSION_LOGIN_TOKEN);

    Do(GetParam().leave);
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
                         testing::Values(Departure{"Deleted", false, kDelete},
                                         Departure{"SignedOut", true, kSignOut}),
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

}  // namespace
}  // namespace snug
