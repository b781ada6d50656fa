#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/settings_file.h"
#include "server/dev_server.h"
#include "support/runtime_test.h"

namespace snug {

// The real development backend on a folder of its own, with the game's keys. It trusts social
// logins and has an admin token, until a test changes `settings` and starts it again.
class TestServer {
public:
    static constexpr const char* kAdminToken = "test-admin-token";

    TestServer() {
        settings.TrustSocialLogins = true;
        settings.AdminAccessToken = kAdminToken;
        Start();
    }

    // Starts it anew, on the same port and data.
    void Start() {
        Stop();
        _port =
            _server.emplace(folder.Path(), settings, _port, DevServer::kLoopback, limits).Port();
    }
    // Connections are then refused, which a client takes as a time-out.
    void Stop() { _server.reset(); }

    DevServer* operator->() { return &_server.value(); }

    // As the backend has them.
    std::optional<User> FindUser(const std::string& id) {
        std::optional<User> user;
        _server->WithStore([&](ServerStore& store) { user = store.accounts.Find(id); });
        return user;
    }

    // Every user that the backend has, with their rows.
    std::vector<User> AllUsers() {
        std::vector<User> users;
        _server->WithStore([&](ServerStore& store) {
            for (const SqlRow& row : store.database.Query("SELECT id FROM users ORDER BY id")) {
                users.push_back(store.accounts.Find(row.Text(0)).value());
            }
        });
        return users;
    }

    TempFolder folder;
    ServerSettings settings = ServerSettings::Read(ReadSettings());
    HttpLimits limits;

private:
    int _port = 0;
    std::optional<DevServer> _server;
};

}  // namespace snug
