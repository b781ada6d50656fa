#pragma once

#include <string>
#include <string_view>

#include "server/api/api_request.h"
#include "server/server_settings.h"
#include "server/store/server_store.h"

namespace snug {

// Answers one request of a game.
class GameApi {
public:
    GameApi(ServerStore& store, const ServerSettings& settings, const ApiRequest& request)
        : _store(store), _settings(settings), _request(request) {}

    // Gives the reply's data, or throws ApiRefusal.
    Json Run(std::string_view operation);

private:
    // The request header.
    std::string Deciphered(std::string_view field) const;
    void CheckRequestKey() const;
    void CheckSession();
    void RequireOwn(std::string_view userId) const;

    // Accounts.
    Identity LoginIdentity() const;
    Json Login();
    Json UpdateUserData();
    Json UpdateProfile();
    Json GetUserProfile();
    Json DeleteUserData();
    std::string HeirOfAccount();
    Json UpdateMessageStatus();
    Json UploadFile();

    // Leaderboards.
    Board BoardNamed(std::string name) const;
    Json UpdateUserLeaderboard();
    Json GetLeaderBoard();
    void AddProfileTo(LeaderBoardItem& entry);

    // The rest.
    Json GetApplicationData();
    Json SendUserEventList();
    Json GetMemberClans();

    ServerStore& _store;
    const ServerSettings& _settings;
    const ApiRequest& _request;
    // Whose session the request carries, once that is checked.
    std::string _userId;
};

}  // namespace snug
