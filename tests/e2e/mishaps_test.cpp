/*
 * Starts the game again and again after something has gone wrong, and checks that the player's
 * progress, login and language are still there. OutageTest puts a relay between the game and a
 * real backend, and SetOut switches it between passing requests on and giving the outage's answer.
 * MishapTest spoils files in the data folder between two starts. There the order matters: `driver`
 * is reset before a file is touched, and the next EnterHouse or Launch reads what was left.
 */
#include <sys/stat.h>

#include <atomic>
#include <fstream>

#include "backend/api/api_settings.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/resources.h"
#include "platform/io/device.h"
#include "platform/io/save_store.h"
#include "support/game_test.h"
#include "support/scripted_peer.h"
#include "support/test_server.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

using Manner = PeerAnswer::Manner;

struct Outage {
    const char* name;
    // None when nothing listens at all.
    std::optional<PeerAnswer> answer;

    // GoogleTest finds this by its name and prints the parameter as "Hanging" and the like, where
    // it would otherwise print the bytes of the struct.
    friend void PrintTo(const Outage& outage, std::ostream* out) { *out << outage.name; }
};

// The real backend, behind a relay that answers in its place while it is out.
class OutageTest : public GameTest, public testing::WithParamInterface<Outage> {
protected:
    OutageTest() {
        AllowErrors("URL: http://127.0.0.1");
        AllowErrors("Response is null");
        // While the backend is up, the relay sends the body on to the same path at the server and
        // hands back the body of the answer.
        _relay.On("", [this, origin = _server->Origin()](const PeerRequest& request) {
            const HttpRequest onward = HttpRequest::PostJson(origin + request.path, request.body);
            return _isOut ? Hostile() : PeerAnswer{HttpClient().SendAndWait(onward).body};
        });
        // The probes of the time servers have no time-out to shorten, and would hold the test.
        _relay.On("/check_time", [this](const PeerRequest& request) {
            // Only a POST during an outage gets the outage's answer. Any other request gets a 404
            // at once, whether the backend is out or not.
            return _isOut && request.method == "POST" ? Hostile() : PeerAnswer{"", 404};
        });
        // Without an answer to give, the game talks to the server directly, and the outage is the
        // server being stopped. The address is not set again, so the server has to come back at
        // the same one.
        options.runtime.settings.Set("ApiUrl",
                                     GetParam().answer ? _relay.Url("/api") : _server->ApiUrl());
    }
    ~OutageTest() override {
        // The members of this class are destroyed before those of GameTest, so the game is ended
        // here, while the servers that it talks to still exist. It also means that no request can
        // come after the check below.
        driver.reset();
        EXPECT_THAT(_otherHost.Requests(), testing::IsEmpty()) << "a redirect was followed";
    }

    // The outage's answer, whose redirect leads to another host on the relay's port.
    PeerAnswer Hostile() const {
        // A copy, since the parameter is shared by the whole test. The outage must have an answer,
        // which holds because the game is pointed at the relay only then.
        PeerAnswer answer = *GetParam().answer;
        for (auto& [name, value] : answer.headers) {
            // The path in Location becomes a full address at the other host, and other headers
            // stay as they are.
            value = name == "Location" ? _otherHost.Url(value) : value;
        }
        return answer;
    }

    void SetOut(bool isOut) {
        _isOut = isOut;
        // At 0.002 a time-out of 10 seconds lasts 20 milliseconds, so the backend that never
        // answers is given up quickly. The scale goes back to 1 with the backend.
        HttpClient::Get().SetTimeoutScale(isOut ? 0.002 : 1);
        if (!GetParam().answer) {
            isOut ? _server.Stop() : _server.Start();
        }
    }

    // Expects the outage to have begun already, and ends it itself halfway. Coins and name are
    // changed while nothing can be sent, so finding them at the backend afterwards shows that they
    // were kept and sent later.
    void PlayThroughOutage(int coins, const std::string& name) {
        GameManager::instance->AddCoin(coins);
        User profile = *TarnEngine::instance->GetUser();
        profile.fullname = name;
        TarnEngine::instance->UpdateUserProfile(profile);
        // Opening the shop shows that the game still answers to the player during the outage.
        Do("wait 12\n tap OnShopPanel\n until ShopPanel\n wait 12");

        SetOut(false);
        Do("wait 12");
        ASSERT_TRUE(TarnEngine::instance->IsLogin());
        User stored = _server.FindUser(TarnEngine::instance->GetUser()->id).value();
        EXPECT_EQ(stored.fullname, name);
        // Compared with what the game holds now and not with a sum worked out here, so coins
        // gained in any other way do no harm.
        EXPECT_EQ(stored.GetUserData<PlayerData>().value().coin, GameManager::instance->GetCoin());
    }

private:
    TestServer _server;
    // Atomic, so that the relay's handlers may read it on another thread while the test changes
    // it.
    std::atomic<bool> _isOut = false;
    ScriptedPeer _relay;
    // Declared after `_relay`, whose port it takes. With the same port and another loopback
    // address, a redirect to it differs from the relay by its host.
    ScriptedPeer _otherHost{"127.0.0.2", _relay.Port()};
};

TEST_P(OutageTest, TheGamePlaysOnAndCatchesUpOnceTheBackendIsBack) {
    Launch();
    // Out before the very first login, so this player begins without any account at the backend.
    SetOut(true);
    Do("until OnQuickLogin\n tap OnQuickLogin\n wait 10");
    EXPECT_FALSE(TarnEngine::instance->IsLogin());
    PlayThroughOutage(100, "New");

    // In the middle of a session, and then at a returning player's start.
    EnterHouse();
    SetOut(true);
    PlayThroughOutage(20, "Playing");
    Launch();
    SetOut(true);
    AwaitScene("House");
    PlayThroughOutage(3, "Returning");
}

// The answers go from none at all to well-formed JSON of the wrong kinds. Of the two redirects,
// 307 asks a client to repeat the POST as it was, while 301 lets it turn into a GET. The last
// argument makes the names into the tests' names, for which GoogleTest wants letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Backend, OutageTest,
    testing::Values(Outage{"Absent", std::nullopt},
                    Outage{"Hanging", PeerAnswer{.manner = Manner::Silent}},
                    Outage{"Failing", PeerAnswer{.status = 503}}, Outage{"Empty", PeerAnswer{}},
                    Outage{"WebPage", PeerAnswer{"<html>Log in to this network</html>"}},
                    Outage{"WrongKinds", PeerAnswer{R"({"status":[],"data":7})"}},
                    Outage{"CutShort", PeerAnswer{R"({"status":0,)", 200, Manner::CutShort}},
                    Outage{"Redirecting", PeerAnswer::RedirectTo("/api/snuggery", 307)},
                    Outage{"Moved", PeerAnswer::RedirectTo("/api/snuggery", 301)}),
    [](const auto& info) { return info.param.name; });

class MishapTest : public GameTest {
protected:
    // Empty when no popup is open, so a comparison with "" checks that there is none.
    static std::string PopupText() {
        const Ref<ConfirmationPopup> popup = TarnManager::instance->confirmationPopup;
        return popup ? popup->description->text : "";
    }
};

TEST_F(MishapTest, ADamagedSaveIsKeptAndThePlayerComesBackFromTheBackend) {
    AllowErrors("The damaged file is kept as");
    const std::filesystem::path file = options.runtime.dataFolder / "save.db";
    // In turn: the 16 bytes by which SQLite knows its files are overwritten, the second half is
    // cut off, 8192 bytes from offset 4096 on are zeroed with the header left whole, and the file
    // is emptied.
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes.replace(0, 16, 16, '?'); },
        [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
        [](std::string& bytes) { bytes.replace(4096, 8192, 8192, '\0'); },
        [](std::string& bytes) { bytes.clear(); }};
    EnterHouse();
    for (int number = 1; const auto& damage : damages) {
        GameManager::instance->AddCoin(1000);
        // Gives the coins time to reach the backend, since the save that holds them is about to be
        // spoilt.
        Do("wait 12");
        const int coins = GameManager::instance->GetCoin();
        // The game has to be closed first. While it runs, it holds the database open and could
        // write over the damage.
        driver.reset();
        std::string bytes = ReadFile(file).value();
        damage(bytes);
        std::ofstream(file, std::ios::binary) << bytes;

        EnterHouse();
        Do("until ConfirmationPopup");
        // It says where the copy is, and what it says comes back has.
        const std::string kept = fmt::format("{}.damaged-{}", file.string(), number++);
        EXPECT_THAT(PopupText(),
                    testing::AllOf(testing::HasSubstr("damaged"), testing::EndsWith("\n" + kept)));
        Do("tap OK");
        EXPECT_EQ(GameManager::instance->GetCoin(), coins);
        // The copy holds the damaged bytes exactly as the test wrote them, with no attempt at
        // repair.
        EXPECT_TRUE(ReadFile(kept) == bytes);
    }
}

// The new player that the game makes in place of one it cannot read is no progress: the account's
// player comes back at the login, and the backend keeps it.
TEST_F(MishapTest, AnUnreadablePlayerIsReplacedByTheAccountsAtLoginAndNotPushedOverIt) {
    AllowErrors("The saved player cannot be read");
    AllowErrors("URL: http://127.0.0.1");
    TestServer server;
    options.runtime.settings.Set("ApiUrl", server->ApiUrl());
    EnterHouse();
    const std::string row = User::TypedRowName(PlayerData::kTypeName);
    ASSERT_TRUE(TarnEngine::instance->IsLogin());
    // Adds whatever is missing to 1277, so the amount is exact however many coins the player began
    // with.
    GameManager::instance->AddCoin(1277 - GameManager::instance->GetCoin());
    Do("wait 12");
    const std::string userId = TarnEngine::instance->GetUser()->id;
    const auto coinsAtBackend = [&] {
        return server.FindUser(userId).value().GetUserData<PlayerData>().value().coin;
    };
    ASSERT_EQ(coinsAtBackend(), 1277);
    // Put together while the game runs, because TarnEngine::instance is asked for a part of it.
    // The test needs it to open the saved user and to encipher it again.
    const std::string key = RuntimeParameters::GetInstance().GetStringValule(ApiSettings::API_KEY) +
                            TarnEngine::instance->GetEncryptKey();
    driver.reset();
    {
        // In a block of its own, so that the store is closed before the game opens the same file.
        SaveStore store(options.runtime.dataFolder / "save.db");
        User saved =
            BaseModel::CreatFromEncryptJson<User>(store.LoadRaw("GameEngineUser").value(), key)
                .value();
        const std::string type = saved.FindUserData(row)->attr_type;
        // The JSON breaks off inside a list, so the player cannot be read, while the user around
        // it deciphers and keeps its id. Name and type of the row stay the same, so the game still
        // finds it.
        saved.SetUserData(UserData(row, R"({"coin":1277,"items":[)", type));
        store.SaveRaw("GameEngineUser", saved.ToEncryptedJson(key));
    }

    // A start without the backend plays the new player, who still gives way at the next login.
    server.Stop();
    Launch();
    AwaitScene("House");
    // The coins of a new player, which shows that the unreadable one was replaced and not read in
    // part.
    EXPECT_EQ(GameManager::instance->GetCoin(), 500);
    server.Start();
    Launch();
    AwaitScene("House");
    Do("wait 12");
    EXPECT_EQ(TarnEngine::instance->GetUser()->id, userId);
    EXPECT_EQ(GameManager::instance->GetCoin(), 1277);
    // Had the new player been sent to the backend, 500 would stand here.
    EXPECT_EQ(coinsAtBackend(), 1277);
    // Once the account's player is back, it is the player's own again, and plays on as any other.
    GameManager::instance->AddCoin(3);
    Launch();
    AwaitScene("House");
    Do("wait 12");
    EXPECT_EQ(GameManager::instance->GetCoin(), 1280);
    EXPECT_EQ(coinsAtBackend(), 1280);
}

TEST_F(MishapTest, TheChosenLanguageOutlivesEveryWayThatTheSaveIsSetAsideOrReplaced) {
    AllowErrors("The damaged file is kept as");
    const std::filesystem::path& data = options.runtime.dataFolder;
    // The whole file turned to nonsense, the file emptied, a sound database whose user cannot be
    // deciphered, and the device id gone. The last leaves the save itself alone.
    const std::function<void()> ways[] = {
        [&] { std::ofstream(data / "save.db", std::ios::binary) << std::string(4096, '?'); },
        [&] { std::ofstream{data / "save.db"}; },
        [&] { SaveStore(data / "save.db").SaveRaw("GameEngineUser", "not enciphered"); },
        [&] { std::filesystem::remove(data / "device-id"); },
    };
    constexpr int kChosen = 2;
    EnterHouse();
    for (int way = 0; way < std::ssize(ways); ++way) {
        TarnManager::instance->SetLanguage(kChosen);
        driver.reset();
        ways[way]();
        EnterHouse();
        EXPECT_EQ(TarnManager::instance->currentLanguage, kChosen) << way;
        // Puts another language in place, so that choosing kChosen in the next round is a real
        // change.
        TarnManager::instance->SetLanguage(0);
    }
}

TEST_F(MishapTest, APlayerWhoseDeviceIdIsLostOrDamagedInEitherPlaceIsBackWhole) {
    const std::filesystem::path& data = options.runtime.dataFolder;
    const std::filesystem::path file = data / "device-id";
    // It has the form of a real id, so only its disagreement with the other copy can give it away.
    const std::string stranger = "0123456789abcdef0123456789abcdef";
    const auto inSave = [&](const std::string& bytes) {
        SaveStore(data / "save.db").SaveRaw("DeviceId", bytes);
    };
    // Each mishap spoils one of the two places, the file or the entry in the save, and leaves the
    // other whole to restore it from.
    const std::pair<const char*, std::function<void()>> mishaps[] = {
        {"file removed", [&] { std::filesystem::remove(file); }},
        {"file emptied", [&] { std::ofstream{file}; }},
        {"file cut short", [&] { std::ofstream(file) << "9f3a"; }},
        {"file of another id", [&] { std::ofstream(file) << stranger << "\n"; }},
        {"save's copy cut short", [&] { inSave("9f3a"); }},
        {"save's copy damaged", [&] { inSave("\xFF\x01 not an id"); }},
        {"save's copy another id", [&] { inSave(stranger); }},
    };
    EnterHouse();
    ASSERT_TRUE(TarnEngine::instance->IsLogin());
    GameManager::instance->AddCoin(54321);
    Do("wait 12");
    // Noted once before the first mishap. Every later start is held against it, so an id that
    // changed in one round could not pass as the right one in the next.
    const std::string id = Device::Get().uniqueIdentifier;
    const std::string userId = TarnEngine::instance->GetUser()->id;
    const int coins = GameManager::instance->GetCoin();
    for (const auto& [name, mishap] : mishaps) {
        SCOPED_TRACE(name);
        driver.reset();
        mishap();
        EnterHouse();
        EXPECT_TRUE(TarnEngine::instance->IsLogin());
        EXPECT_EQ(TarnEngine::instance->GetUser()->id, userId);
        EXPECT_EQ(GameManager::instance->GetCoin(), coins);
        // The repair goes on without a word to the player.
        EXPECT_FALSE(Sees("ConfirmationPopup")) << PopupText();
        EXPECT_EQ(Device::Get().uniqueIdentifier, id);
        // Both places must hold the id again after each start, the file with a newline at its end.
        // The next round may then spoil either one.
        EXPECT_EQ(SaveStore::Get().LoadRaw("DeviceId"), id);
        Do("wait 2");
        EXPECT_EQ(ReadFile(file), id + "\n");
    }
}

TEST_F(MishapTest, AFolderWhereTheDeviceIdShouldBeStopsTheStartAndSaysSo) {
    EnterHouse();
    driver.reset();
    const std::filesystem::path file = options.runtime.dataFolder / "device-id";
    // A folder cannot be made where a file of that name still stands.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    // The matcher calls the function itself to catch what it throws, which is why Launch is
    // wrapped in a lambda.
    EXPECT_THAT([&] { Launch(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                                       "device-id is a folder, and the game keeps a file there")));
}

TEST_F(MishapTest, NoOtherUserOfTheComputerMayReadTheSaveOrTheLogin) {
    const auto rights = [](const std::filesystem::path& file) {
        return fmt::format("{:o}", static_cast<int>(std::filesystem::status(file).permissions()));
    };
    // As an earlier version left it.
    const std::filesystem::path& data = options.runtime.dataFolder;
    // Written before the first start, with rights that let others read it, so the game has to
    // tighten a file that it did not make.
    folder.Write("data/device-id", "0123456789abcdef0123456789abcdef\n");
    chmod(data.c_str(), 0755);
    chmod((data / "device-id").c_str(), 0644);
    EnterHouse();
    GameManager::instance->AddCoin(5);
    Do("wait 12");
    // While the game runs, so that the journals are there too.
    std::vector<std::string> seen;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        // Folders need the right to enter as well, hence 700 for them and 600 for files.
        EXPECT_EQ(rights(entry), entry.is_directory() ? "700" : "600") << entry.path();
        seen.push_back(entry.path().filename());
    }
    // The folder was there, and others may share it: its files keep them out.
    EXPECT_EQ(rights(data), "755");
    // Without this the loop above would also pass if the files that matter were not there.
    EXPECT_THAT(seen, testing::IsSupersetOf({"device-id", "save.db", "save.db-wal", "server.db",
                                             "server.db-wal", "push-token"}));
}

TEST_F(MishapTest, TheLogShowsNoIdentityThatLogsIn) {
    const std::string facebookId = "100000000001";
    const std::string email = "ana@example.org";
    options.runtime.settings.Set("TestFacebookID", facebookId);
    options.runtime.settings.Set("TestEmail", email);
    // A linked account offers no second link, so each has a player of its own.
    for (const std::string button : {"ConnectFacebook", "ConnectGoogle"}) {
        options.runtime.dataFolder = folder.Path() / button;
        EnterHouse();
        Do("tap OnUserInfoPanel\n until ConnectFacebook\n tap " + button + "\n wait 12");
        const User& user = *TarnEngine::instance->GetUser();
        // Only one of the two is filled by each button, so the joined text equals that one alone:
        // with ConnectGoogle the first part is empty.
        EXPECT_EQ(user.facebook_id + user.email, button == "ConnectGoogle" ? email : facebookId);
        // All three are looked for in both rounds, the device id too, since it takes the place of
        // a password for a quick login.
        for (const std::string& secret : {facebookId, email, Device::Get().uniqueIdentifier}) {
            EXPECT_FALSE(WasLogged(secret)) << secret;
        }
    }
}

TEST_F(MishapTest, APushMessageWaitsUntilTheWelcomeScreenHasGone) {
    options.runtime.settings.Merge(
        Json::Parse(R"({"LocalCloud": {"PushMessages": [{"body": "Hello"}]}})").value());
    Launch();
    Do("until OnQuickLogin\n wait 5");
    // The message has had five seconds on the welcome screen and must still not be shown.
    EXPECT_EQ(PopupText(), "");
    Do("tap OnQuickLogin\n until \"Hello\"\n tap OK\n wait 5");
    // Once closed, the message does not come a second time.
    EXPECT_EQ(PopupText(), "");
}

TEST_F(MishapTest, AVisitWithALapsedSessionDoesNotLeaveThePlayerWaiting) {
    TestServer server;
    options.runtime.settings.Set("ApiUrl", server->ApiUrl());
    EnterHouse();
    const std::string userId = TarnEngine::instance->GetUser()->id;
    // The account goes from the server while the game still believes that it is logged in, so the
    // visit below is refused there.
    server->WithStore([&](ServerStore& store) { store.accounts.Delete(userId); });
    UIManager::instance->OnFriendHouse("");
    Do("wait 3");
    EXPECT_FALSE(Sees("WaitingScreen"));
}

}  // namespace
}  // namespace snug
