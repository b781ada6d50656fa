#include "app/bench/server_bench.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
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
                         {"throughput_with_orders", std::round(ratio * 100) / 100}});
}

}  // namespace snug
