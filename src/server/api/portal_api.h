#pragma once

#include <string_view>

#include "server/api/api_request.h"
#include "server/server_settings.h"
#include "server/store/server_store.h"

namespace snug {

// Answers one request of the admin tool.
class PortalApi {
public:
    PortalApi(ServerStore& store, const ServerSettings& settings, const ApiRequest& request)
        : _store(store), _settings(settings), _request(request) {}

    // Gives the reply's data, or throws ApiRefusal.
    Json Run(std::string_view operation);

private:
    Json UploadConfiguration();
    Json GetCurrentBuildConfiguration();
    Json UploadMaterial();
    User NamedUser();
    Json GetUserInfo();
    Json AdminUpdateUserProfile();
    Json AdminUpdateUserData();
    Json DeleteUserForTest();

    ServerStore& _store;
    const ServerSettings& _settings;
    const ApiRequest& _request;
};

}  // namespace snug
