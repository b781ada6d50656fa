#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/records/user_data.h"
#include "server/http_front.h"
#include "server/server_settings.h"
#include "server/store/server_store.h"

namespace snug {

// A made-up player, so that someone who plays alone has boards to climb and houses to visit.
struct SampleUser {
    std::string fullname;
    std::vector<UserData> rows;
    // By the name of the board.
    std::map<std::string, int> scores;
    // The address of the portrait, if any.
    std::string avatar = {};
};

// The development backend: as much of the real one's API as the game and the admin tool need. It
// answers on threads of its own from its construction to its end, when it answers the requests
// that it is serving and refuses the rest, keeps its data in "server.db" of
// the data folder, and tells the time by `Clock`. Its operations may be called on any thread.
class DevServer {
public:
    static constexpr const char* kLoopback = "127.0.0.1";

    // Port 0 takes a free one. Throws one clear line when it cannot start.
    DevServer(const std::filesystem::path& dataFolder, ServerSettings settings, int port = 0,
              const std::string& host = kLoopback, const HttpLimits& limits = {});
    ~DevServer();

    int Port() const;
    // "http://127.0.0.1:PORT", which is also the base address of its time check: where the host
    // that it listens on led, or loopback when that is every interface.
    std::string Origin() const;
    // Where other machines can reach it: "every interface", an address, or "" for none.
    const std::string& ReachableOn() const;
    std::string ApiUrl() const { return Origin() + "/api"; }
    std::string AdminApiUrl() const { return Origin() + "/portal/api"; }

    // Adds a user whom nobody can log in as, unless the sample of that name is there already.
    // `make` may store that user's files.
    using MakeSample = std::function<SampleUser(const std::string& userId, Files& files)>;
    void AddSampleUser(const std::string& name, const MakeSample& make);
    // The same in two steps: the user, with its id, and then its name, rows and scores, which a
    // sample that has them already keeps. Until then it is a user without a name.
    void ReserveSampleUser(const std::string& name);
    void FurnishSampleUser(const std::string& name, const MakeSample& make);
    // Whether that sample is reserved and has yet to be furnished.
    bool IsSampleUserBare(const std::string& name);

    // Runs `work` on the data, in one transaction, while no request does.
    void WithStore(const std::function<void(ServerStore&)>& work);

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};

}  // namespace snug
