#include "app/bench/server_bench.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>

#include "app/bench/bench_game.h"
#include "model/util/cipher.h"
#include "platform/io/digest.h"
#include "platform/io/http.h"
#include "platform/io/settings_file.h"
#include "server/dev_server.h"

namespace snug {
namespace {

constexpr int kPlayersToAClan = 10;
constexpr int kSellers = 1000;
constexpr int kRequestSeconds = 10;
// A visit: the player logs in, and offers something to the others.
constexpr int kRoundsToAVisit = 10;
constexpr size_t kHouseBytes = 4000;
constexpr size_t kErrorsShown = 5;
constexpr int kAnOrderPage = 20;
constexpr std::string_view kStatus = "\"status\":";
constexpr size_t kStatusPlace = 64;
constexpr int kNewcomers = 5;

struct Taken {
    int count = 0;
    double sum = 0;
    double longest = 0;

    void Add(const Taken& other) {
        count += other.count;
        sum += other.sum;
        longest = std::max(longest, other.longest);
    }
};

// What one player's requests came to.
struct Tally {
    std::vector<double> milliseconds;
    std::map<std::string, Taken> byOperation;
    std::vector<std::string> errors;
    int errorCount = 0;
};

// One device that logs in and plays by the backend's protocol, as the game does. Each player has a
// thread, and a connection, of its own.
class Player {
public:
    Player(const std::string& apiUrl, const ServerSettings& settings, int number, Tally& tally)
        : _url(fmt::format("{}/{}/", apiUrl, settings.ApplicationKey)),
          _secret(settings.ApplicationSecretKey),
          _tally(tally) {
        const std::string device = Hidden(fmt::format("bench device {}", number));
        _header.Set("ApiVersion", "1.0");
        _header.Set("UUID", device);
        _header.Set("ApiKey", Md5Hex(device + "1.0").substr(0, 8));
    }

    void LogIn() { Login(); }

    // A round is one visit's worth of play.
    void Play(const std::string& clanId, double untilMilliseconds) {
        const std::string house(kHouseBytes, 'h');
        const Json played = Json::Parse(R"([{"field_name": "plays", "delta": 1}])").value();
        for (int round = 0; Milliseconds(CLOCK_MONOTONIC) < untilMilliseconds; ++round) {
            if (round % kRoundsToAVisit == 0) {
                Login();
            }
            const auto rows = [](const std::vector<UserData>& all) {
                return FieldToJson(FieldValue::Of(all));
            };
            Send("UpdateUserData",
                 {{"UserDatas", rows({UserData("snuggery_PlayerInfo", house),
                                      UserData("Version", std::to_string(round + 1))})}});
            Send("AddUserStatPoint", {{"UserStatPoints", played}});
            Send("UpdateUserLeaderboard",
                 {{"LeaderboardDatas", rows({UserData("exp", std::to_string(round * 7))})}});
            Send("GetLeaderBoard", {{"DataName", "exp"},
                                    {"SelectOption", "Both"},
                                    {"TopLimit", 50},
                                    {"NearByLimit", 10}});
            Send("SendJoinClanRequest", {{"ClanId", clanId}});
            Send("GetClanInfo", {{"ClanId", clanId}, {"IncludeMemberInfo", true}});
            Send("UpdateClanMemberStatus", {{"ClanId", clanId},
                                            {"ClanMemberId", _userId},
                                            {"Status", static_cast<int>(ClanMemberStatus::Left)}});
            Send("GetMemberClans");
            if (round % kRoundsToAVisit == 0) {
                Send("AddGameTransferOrder", {{"OrderDetail", fmt::format("item {}", round)}});
            }
            Send("SearchGameTransferOrders", {{"Page", 1 + round % 5}, {"Limit", kAnOrderPage}});
            Send("GetGameTransferOrdersByUser");
            Send("GetActiveSeason");
        }
    }

private:
    std::string Hidden(std::string_view text) const { return Encipher(text, _secret); }

    void Login() {
        const Json data = Send("Login", {{"AuthenticationMethod", Hidden("0")}}, true);
        if (!data["Token"].IsString()) {
            return;
        }
        _userId = data["User"]["id"].AsString();
        _header.Set("Token", data["Token"]);
        _header.Set("UserId", Hidden(_userId));
    }

    // The reply's data, if it is wanted. Otherwise only the status is read, as the backend puts it
    // near the start: a player on a machine of their own would read the rest with their own time.
    Json Send(const std::string& operation, Json::Members fields = {}, bool wantsData = false) {
        Json body = _header;
        body.Merge(std::move(fields));
        const double start = Milliseconds(CLOCK_MONOTONIC);
        const HttpReply reply = _http.SendAndWait(
            HttpRequest::PostJson(_url + operation, body.Dump(), kRequestSeconds));
        const double taken = Milliseconds(CLOCK_MONOTONIC) - start;
        _tally.milliseconds.push_back(taken);
        _tally.byOperation[operation].Add({1, taken, taken});
        const std::string_view head = std::string_view(reply.body).substr(0, kStatusPlace);
        const size_t place = head.find(kStatus);
        const std::string_view status =
            place == head.npos ? "" : head.substr(place + kStatus.size());
        std::string error;
        if (!reply.Succeeded()) {
            error = fmt::format("{}: {} {}", operation, HttpResultName(reply.result), reply.error);
        } else if (!status.starts_with("0,")) {
            const Json answer = Json::Parse(reply.body).value_or(Json());
            error = fmt::format("{}: status {} {}", operation, answer["status"].Dump(),
                                answer["error"].Dump());
        }
        if (!error.empty()) {
            ++_tally.errorCount;
            if (_tally.errors.size() < kErrorsShown) {
                _tally.errors.push_back(std::move(error));
            }
        }
        return wantsData ? Json::Parse(reply.body).value_or(Json())["data"] : Json();
    }

    HttpClient _http;
    const std::string _url;
    const std::string _secret;
    Tally& _tally;
    Json _header = Json::Object();
    std::string _userId;
};

// Clans founded by made-up players, which the bench's players join and leave, and orders that
// made-up sellers have offered.
std::vector<std::string> LayDown(DevServer& server, int clanCount, int orders) {
    std::vector<std::string> clans;
    server.WithStore([&](ServerStore& store) {
        for (int i = 0; i < clanCount; ++i) {
            const User founder =
                store.accounts.Create({Identity::kSample, fmt::format("founder {}", i)});
            Clan clan;
            clan.clan_name = fmt::format("Bench clan {}", i);
            clan = store.clans.Create(clan);
            ClanMember leader;
            leader.clan_id = clan.id;
            leader.user_id = founder.id;
            leader.role = "Leader";
            leader.status = ClanMemberStatus::Approved;
            store.clans.SaveMember(leader);
            clans.push_back(clan.id);
        }
        std::vector<std::string> sellers;
        for (int i = 0; i < std::min(orders, kSellers); ++i) {
            sellers.push_back(
                store.accounts.Create({Identity::kSample, fmt::format("seller {}", i)}).id);
        }
        for (int i = 0; i < orders; ++i) {
            TransferOrder order;
            order.seller_id = sellers[i % sellers.size()];
            order.order_detail = fmt::format("laid down {}", i);
            order.created = "2026-01-01T00:00:00.000Z";
            store.transfers.AddOrder(order);
        }
    });
    return clans;
}

double Rounded(double milliseconds) {
    return std::round(milliseconds * 100) / 100;
}

Json Measure(int players, double seconds, int orders) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("snuggery-bench-server-{}", getpid());
    std::filesystem::remove_all(folder);
    const ServerSettings settings = ServerSettings::Read(ReadSettings());
    Json result = Json::Object({{"orders", orders}});
    {
        DevServer server(folder, settings);
        const std::vector<std::string> clans =
            LayDown(server, std::max(1, players / kPlayersToAClan), orders);
        std::vector<Tally> tallies(players);
        std::vector<std::thread> threads;
        const double start = Milliseconds(CLOCK_MONOTONIC);
        const double until = start + seconds * 1000;
        for (int i = 0; i < players; ++i) {
            threads.emplace_back([&, i] {
                Player player(server.ApiUrl(), settings, i, tallies[i]);
                player.Play(clans[i % clans.size()], until);
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        const double elapsed = (Milliseconds(CLOCK_MONOTONIC) - start) / 1000;
        std::vector<double> all;
        Json::Array errors;
        int errorCount = 0;
        std::map<std::string, Taken> byOperation;
        for (Tally& tally : tallies) {
            for (const auto& [operation, taken] : tally.byOperation) {
                byOperation[operation].Add(taken);
            }
            all.insert(all.end(), tally.milliseconds.begin(), tally.milliseconds.end());
            errorCount += tally.errorCount;
            for (std::string& error : tally.errors) {
                if (errors.size() < kErrorsShown) {
                    errors.emplace_back(std::move(error));
                }
            }
        }
        std::ranges::sort(all);
        const auto at = [&](double share) {
            return all.empty() ? 0 : Rounded(all[static_cast<size_t>(share * (all.size() - 1))]);
        };
        result.Set("requests", all.size());
        result.Set("requests_per_second", std::round(static_cast<double>(all.size()) / elapsed));
        result.Set("p50_ms", at(0.5));
        result.Set("p99_ms", at(0.99));
        result.Set("slowest_ms", at(1));
        result.Set("errors", errorCount);
        result.Set("first_errors", Json(std::move(errors)));
        Json::Members operations;
        for (const auto& [operation, taken] : byOperation) {
            operations.emplace_back(operation,
                                    Json::Object({{"mean_ms", Rounded(taken.sum / taken.count)},
                                                  {"slowest_ms", Rounded(taken.longest)}}));
        }
        result.Set("by_operation", Json(std::move(operations)));
    }
    std::filesystem::remove_all(folder);
    return result;
}

// A fresh folder for one run of the backend, which is gone at its end.
class BenchFolder {
public:
    explicit BenchFolder(std::string_view name)
        : _path(std::filesystem::temp_directory_path() /
                fmt::format("snuggery-bench-{}-{}", name, getpid())) {
        std::filesystem::remove_all(_path);
    }
    ~BenchFolder() { std::filesystem::remove_all(_path); }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Connections that each send the first line of a request, and then a byte of its header a second,
// for as long as they are held.
class SlowConnections {
public:
    SlowConnections(int port, int count) {
        sockaddr_in address{.sin_family = AF_INET};
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        constexpr std::string_view kFirstLine = "POST /api/snuggery/Login HTTP/1.1\r\n";
        for (int i = 0; i < count; ++i) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            if (socket < 0) {
                break;
            }
            _sockets.push_back(socket);
            if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                send(socket, kFirstLine.data(), kFirstLine.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
        }
        _trickle = std::thread([this] {
            while (!_isDone) {
                for (const int socket : _sockets) {
                    send(socket, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                }
                for (int tenth = 0; tenth < 10 && !_isDone; ++tenth) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
        });
    }
    ~SlowConnections() {
        _isDone = true;
        _trickle.join();
        for (const int socket : _sockets) {
            close(socket);
        }
    }

    size_t Count() const { return _sockets.size(); }

private:
    std::vector<int> _sockets;
    std::atomic<bool> _isDone = false;
    std::thread _trickle;
};

// Newcomers' logins, one after another, each on a connection of its own, beside connections that
// send their headers slowly.
Json MeasureBesideSlowOnes(int slow, int newcomers) {
    const BenchFolder folder("slow");
    const ServerSettings settings = ServerSettings::Read(ReadSettings());
    DevServer server(folder.Path(), settings);
    const SlowConnections connections(server.Port(), slow);
    // Until every one of them has been taken in.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Json::Array logins;
    double slowest = 0;
    int failed = 0;
    for (int i = 0; i < newcomers; ++i) {
        Tally tally;
        Player player(server.ApiUrl(), settings, i, tally);
        const double start = Milliseconds(CLOCK_MONOTONIC);
        player.LogIn();
        const double taken = Milliseconds(CLOCK_MONOTONIC) - start;
        failed += tally.errorCount;
        slowest = std::max(slowest, taken);
        logins.emplace_back(Rounded(taken));
    }
    return Json::Object({{"slow_connections", connections.Count()},
                         {"login_ms", Json(std::move(logins))},
                         {"slowest_login_ms", Rounded(slowest)},
                         {"failed_logins", failed}});
}

// The cheapest request, the time check, by each player in turn on a kept-alive connection.
Json MeasureCheap(int players, double seconds, const std::string& origin) {
    std::vector<int> counts(players);
    std::vector<int> failures(players);
    std::vector<std::thread> threads;
    const double start = Milliseconds(CLOCK_MONOTONIC);
    const double until = start + seconds * 1000;
    for (int i = 0; i < players; ++i) {
        threads.emplace_back([&, i] {
            HttpClient http;
            while (Milliseconds(CLOCK_MONOTONIC) < until) {
                const HttpReply reply = http.SendAndWait(
                    HttpRequest::PostJson(origin + "/default/check_time", "{}", kRequestSeconds));
                ++(reply.Succeeded() ? counts : failures)[i];
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double elapsed = (Milliseconds(CLOCK_MONOTONIC) - start) / 1000;
    int requests = 0;
    int errors = 0;
    for (int i = 0; i < players; ++i) {
        requests += counts[i];
        errors += failures[i];
    }
    return Json::Object({{"players", players},
                         {"requests_per_second", std::round(requests / elapsed)},
                         {"errors", errors}});
}

Json MeasureCheap(int players, double seconds) {
    const BenchFolder folder("cheap");
    DevServer server(folder.Path(), ServerSettings::Read(ReadSettings()));
    return MeasureCheap(players, seconds, server.Origin());
}

}  // namespace

Json ServerBench::Run() const {
    Json fresh = Measure(players, seconds, 0);
    Json full = Measure(players, seconds, orders);
    const double ratio =
        full["requests_per_second"].AsDouble() / fresh["requests_per_second"].AsDouble();
    return Json::Object({{"players", players},
                         {"seconds", seconds},
                         {"fresh", std::move(fresh)},
                         {"with_orders", std::move(full)},
                         {"throughput_with_orders", std::round(ratio * 100) / 100},
                         {"cheap", MeasureCheap(cheapPlayers, seconds)},
                         {"beside_slow", MeasureBesideSlowOnes(slow, kNewcomers)}});
}

}  // namespace snug
