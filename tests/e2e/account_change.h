#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/api_settings.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "support/game_test.h"
#include "support/scripted_peer.h"
#include "support/test_server.h"
#include "ui/account/user_profile_panel.h"

namespace snug {

using Manner = PeerAnswer::Manner;

constexpr const char* kRefusal = R"({"code":200,"status":1,"error":"Refused","data":{}})";
constexpr const char* kLinkFacebook =
    "tap OnUserInfoPanel\n until ConnectFacebook\n tap ConnectFacebook\n wait 12";
constexpr const char* kDelete =
    "tap OnUserInfoPanel\n until OnDelete\n tap OnDelete\n tap OnConfirmDelete";
constexpr const char* kToldOfDeletion = "until NotificationPopup\n tap OK";
constexpr const char* kCloseProfile = "until UserInfoPanel\n tap Close";
constexpr const char* kLinkGoogle =
    "tap OnUserInfoPanel\n until ConnectGoogle\n tap ConnectGoogle\n wait 5";
constexpr const char* kSignOutGoogle =
    "tap OnUserInfoPanel\n until ConnectGoogle\n tap ConnectGoogle\n until OnQuickLogin";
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
    // The backend does what it is asked, but its answer goes no further than the relay: it is cut
    // short, or never comes.
    void LoseAnswer(const std::string& operation, Manner manner = Manner::CutShort) {
        _relay.On("/" + operation, [forward = Forward(), manner](const PeerRequest& request) {
            forward(request);
            return PeerAnswer{.manner = manner};
        });
    }

    // Gives the player that many coins and that name, and waits until the backend has them.
    void Settle(int coins, const std::string& name) {
        GameManager::instance->AddCoin(coins - GameManager::instance->GetCoin());
        RenamePlayer(name);
        Do("wait 12");
    }

    static std::string UserId() { return TarnEngine::instance->GetUser()->id; }

    // The next game to start is another one: its own data folder, on its own device.
    void MoveTo(const std::string& dataFolder, const std::string& deviceId) {
        driver.reset();
        options.runtime.dataFolder = folder.Path() / dataFolder;
        options.runtime.settings.Set("DeviceId", deviceId);
    }

    // The ids of the backend's users that hold a player of that name.
    std::vector<std::string> HoldersOf(const std::string& name) {
        std::vector<std::string> ids;
        for (User& user : server.AllUsers()) {
            const std::optional<PlayerData> player = user.GetUserData<PlayerData>();
            if (user.fullname == name || (player && player->playerName == name)) {
                ids.push_back(user.id);
            }
        }
        return ids;
    }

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
    // How many requests of that operation came from the `from`th request on.
    int RequestsOf(const std::string& operation, size_t from) const {
        const std::vector<PeerRequest> requests = _relay.Requests();
        return static_cast<int>(std::count_if(
            requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end(),
            [&](const PeerRequest& request) { return request.path.ends_with("/" + operation); }));
    }

    // The events that reached the backend under that session.
    std::vector<TarnEvent> EventsSentUnder(const std::string& token) const {
        std::vector<TarnEvent> events;
        for (const PeerRequest& request : _relay.Requests("/SendUserEventList")) {
            const std::optional<Json> body = Json::Parse(request.body);
            if (body && (*body)["Token"].AsString() == token) {
                for (const Json& event : (*body)["EventList"].AsArray()) {
                    events.push_back(BaseModel::CreateFromJSON<TarnEvent>(event.Dump()).value());
                }
            }
        }
        return events;
    }

    // The count of that event in the user's counter row at the backend.
    int CountAtBackend(const std::string& userId, const std::string& event) {
        const std::optional<User> user = server.FindUser(userId);
        const UserData* row =
            user ? user->FindUserData(User::TypedRowName("TarnEventCounterCache")) : nullptr;
        const std::optional<Json> counts = row ? Json::Parse(row->attr_value) : std::nullopt;
        const Json* count = counts ? counts->Find("eventCounter_" + event) : nullptr;
        return count ? count->AsInt() : 0;
    }

    static std::string SessionToken() {
        return RuntimeParameters::GetInstance().GetStringValule(ApiSettings::SESSION_LOGIN_TOKEN);
    }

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

}  // namespace snug
