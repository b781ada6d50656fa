#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include "server/wire_client.h"

namespace snug {
namespace {

using enum ApiErrorCode;
using testing::StartsWith;
using Milliseconds = std::chrono::milliseconds;

// A connection that writes what it is told, byte by byte if need be, and reads what comes back.
class RawConnection {
public:
    explicit RawConnection(int port) {
        sockaddr_in address{.sin_family = AF_INET};
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        isOpen = connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    RawConnection(RawConnection&& other) noexcept
        : isOpen(other.isOpen), _socket(std::exchange(other._socket, -1)) {}
    ~RawConnection() {
        if (_socket >= 0) {
            close(_socket);
        }
    }

    // False once the server has hung up.
    bool Send(std::string_view bytes) {
        return send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

    // What comes within that time, up to the end of the connection or the end of that many
    // whole replies.
    std::string Read(Milliseconds within, size_t replies = SIZE_MAX) {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + within;
        char bytes[4096];
        for (auto left = within; left.count() > 0 && CountReplies(got) < replies;
             left = std::chrono::duration_cast<Milliseconds>(until -
                                                             std::chrono::steady_clock::now())) {
            pollfd waiting{.fd = _socket, .events = POLLIN};
            if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            const ssize_t size = recv(_socket, bytes, sizeof bytes, 0);
            if (size <= 0) {
                hasEnded = true;
                break;
            }
            got.append(bytes, static_cast<size_t>(size));
        }
        return got;
    }

    // The whole replies that the text holds.
    static size_t CountReplies(std::string_view text) {
        size_t count = 0;
        for (size_t end = text.find("\r\n\r\n"); end != text.npos; end = text.find("\r\n\r\n")) {
            const std::string_view head = text.substr(0, end);
            const size_t field = head.find("Content-Length: ");
            const size_t length =
                field == head.npos ? 0 : std::stoul(std::string(head.substr(field + 16)));
            if (text.size() < end + 4 + length) {
                break;
            }
            ++count;
            text.remove_prefix(end + 4 + length);
        }
        return count;
    }

    // Whether the server hangs up within that time, reading whatever it says first.
    bool EndsWithin(Milliseconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (!hasEnded && std::chrono::steady_clock::now() < until) {
            Read(Milliseconds(50));
        }
        return hasEnded;
    }

    // Sends the bytes one at a time, a pause apart, until the server hangs up.
    void Trickle(std::string_view bytes, Milliseconds pause) {
        for (const char byte : bytes) {
            if (!Send({&byte, 1})) {
                hasEnded = true;
                return;
            }
            Read(pause);
            if (hasEnded) {
                return;
            }
        }
    }

    bool isOpen = false;
    bool hasEnded = false;

private:
    int _socket = socket(AF_INET, SOCK_STREAM, 0);
};

// Sends a byte on each connection every second, for as long as it lives.
class Trickle {
public:
    explicit Trickle(std::vector<RawConnection>& connections)
        : _thread([this, &connections] {
              while (!_isDone) {
                  for (RawConnection& each : connections) {
                      each.Send("x");
                  }
                  for (int tenth = 0; tenth < 10 && !_isDone; ++tenth) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  }
              }
          }) {}
    ~Trickle() {
        _isDone = true;
        _thread.join();
    }

private:
    std::atomic<bool> _isDone = false;
    std::thread _thread;
};

std::string Head(std::string_view path, size_t length, std::string_view more = "") {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: here\r\nContent-Type: application/json\r\nContent-Length: "
        "{}\r\n{}\r\n",
        path, length, more);
}

// Where each hostile client meets the backend, beside a player who plays by the rules.
class Arena {
public:
    explicit Arena(const HttpLimits& limits) {
        server.limits = limits;
        server.Start();
        EXPECT_EQ(mallory.Login(), 0);
    }

    int Port() { return server->Port(); }

    // The player logs in and plays a round, and every answer is what the rules say.
    void PlayerPlays() {
        ASSERT_EQ(player.Login(), 0);
        ++_round;
        EXPECT_EQ(player.Push(_round, fmt::format("house {}", _round)), 0);
        EXPECT_EQ(player.Score(100 * _round), 0);
        ASSERT_EQ(player.Send("GetLeaderBoard", {{"DataName", "exp"}, {"SelectOption", "Both"}}),
                  0);
        const Json& leaders = player.data["Leaders"];
        const auto own = std::ranges::find_if(leaders.AsArray(), [&](const Json& entry) {
            return entry["user_id"].AsString() == player.user.id;
        });
        ASSERT_NE(own, leaders.AsArray().end());
        EXPECT_EQ((*own)["score"].AsInt(), 100 * _round);
        EXPECT_EQ(player.Send("AddGameUserEventHistory", {{"UserList", Json::Array{player.user.id}},
                                                          {"GameEventName", "hop"},
                                                          {"MaxHistoryRecords", 5}}),
                  0);
        ASSERT_EQ(player.Send("GetGameUserEventHistory", {{"EventName", "hop"}}), 0);
        EXPECT_EQ(player.data["GameEvents"].Size(), std::min(_round, 5));
        WireClient again(server->ApiUrl(), "player's phone");
        ASSERT_EQ(again.Login(), 0);
        EXPECT_EQ(again.user.GetUserData("snuggery_PlayerInfo"), fmt::format("house {}", _round));
    }

    TestServer server;
    WireClient player{server->ApiUrl(), "player's phone"};
    WireClient mallory{server->ApiUrl(), "mallory's phone"};

private:
    int _round = 0;
};

HttpLimits Quick() {
    HttpLimits limits;
    limits.headerTime = Milliseconds(300);
    limits.idleTime = Milliseconds(300);
    limits.bodyTime = Milliseconds(300);
    limits.replyTime = Milliseconds(300);
    return limits;
}

// A stop that would wait far longer than the bound on any wait here.
HttpLimits Slow() {
    HttpLimits limits;
    limits.stopTime = std::chrono::minutes(10);
    return limits;
}

HttpLimits Few(size_t connections) {
    HttpLimits limits;
    limits.mostConnections = connections;
    return limits;
}

// A hostile client, and what must hold of it once the player has played beside it.
struct Hostile {
    const char* what;
    HttpLimits limits;
    std::function<void(Arena&)> run;
};

// Waits end as soon as what they wait for comes, however slowly a loaded machine brings it: the
// bound only ends a hang.
constexpr Milliseconds kBound = std::chrono::minutes(2);
constexpr Milliseconds kPause(50);

const Hostile kHostiles[] = {
    {"700 connections whose headers come a byte a second",
     {},
     [](Arena& arena) {
         std::vector<RawConnection> slow;
         for (int i = 0; i < 700; ++i) {
             slow.emplace_back(arena.Port());
             ASSERT_TRUE(slow.back().isOpen);
             slow.back().Send("POST /api/snuggery/Login HTTP/1.1\r\nHost: here\r\nX-Slow: ");
         }
         const Trickle trickle(slow);
         arena.PlayerPlays();
     }},
    {"a header that comes a byte at a time", Quick(),
     [](Arena& arena) {
         RawConnection slow(arena.Port());
         std::thread trickle([&] { slow.Trickle(Head("/api/snuggery/Login", 2) + "{}", kPause); });
         arena.PlayerPlays();
         trickle.join();
         EXPECT_TRUE(slow.hasEnded) << "each byte gave the header more time";
     }},
    {"a body that comes a byte at a time", Quick(),
     [](Arena& arena) {
         RawConnection slow(arena.Port());
         const std::string body = R"({"Fullname": "slow"})";
         ASSERT_TRUE(slow.Send(Head("/api/snuggery/UpdateProfile", body.size())));
         std::thread trickle([&] { slow.Trickle(body, kPause); });
         arena.PlayerPlays();
         trickle.join();
         EXPECT_TRUE(slow.hasEnded);
     }},
    {"a body still coming as the backend stops", Slow(),
     [](Arena& arena) {
         arena.PlayerPlays();
         RawConnection slow(arena.Port());
         ASSERT_TRUE(slow.Send(Head("/api/snuggery/UpdateProfile", 1000) + "{"));
         EXPECT_EQ(slow.Read(kPause), "");
         auto stopped = std::async(std::launch::async, [&] { arena.server.Stop(); });
         EXPECT_EQ(stopped.wait_for(kBound), std::future_status::ready) << "it waited for the body";
         stopped.wait();
         arena.server.Start();
         arena.PlayerPlays();
     }},
    {"a huge header",
     {},
     [](Arena& arena) {
         RawConnection huge(arena.Port());
         huge.Send(
             Head("/api/snuggery/Login", 2, "X-Huge: " + std::string(32 << 10, 'x') + "\r\n"));
         EXPECT_THAT(huge.Read(kBound, 1), StartsWith("HTTP/1.1 431"));
         arena.PlayerPlays();
     }},
    {"many header lines",
     {},
     [](Arena& arena) {
         std::string lines;
         for (int i = 0; i < 200; ++i) {
             lines += fmt::format("X-{}: {}\r\n", i, i);
         }
         RawConnection many(arena.Port());
         many.Send(Head("/api/snuggery/Login", 2, lines) + "{}");
         EXPECT_THAT(many.Read(kBound, 1), StartsWith("HTTP/1.1 431"));
         arena.PlayerPlays();
     }},
    {"a kept-alive connection that idles", Quick(),
     [](Arena& arena) {
         RawConnection idle(arena.Port());
         idle.Send("GET /default/check_time HTTP/1.1\r\nHost: here\r\n\r\n");
         EXPECT_THAT(idle.Read(kBound, 1), StartsWith("HTTP/1.1 200"));
         arena.PlayerPlays();
         EXPECT_TRUE(idle.EndsWithin(kBound));
     }},
    {"idle connections that take every place", Few(20),
     [](Arena& arena) {
         std::vector<RawConnection> idle;
         for (int i = 0; i < 20; ++i) {
             idle.emplace_back(arena.Port());
             idle.back().Send("GET /default/check_time HTTP/1.1\r\nHost: here\r\n\r\n");
             EXPECT_THAT(idle.back().Read(kBound, 1), StartsWith("HTTP/1.1 200"));
         }
         arena.PlayerPlays();
         EXPECT_TRUE(idle.front().EndsWithin(kBound)) << "the longest idle went first";
         EXPECT_FALSE(idle.back().EndsWithin(kPause)) << "and not one more than needed";
     }},
    {"a pipelined burst",
     {},
     [](Arena& arena) {
         WireClient& mallory = arena.mallory;
         Json body = mallory.header;
         body.Merge(
             Json::Object({{"UserDatas", WireClient::Rows({UserData("snuggery_PlayerInfo", "burst"),
                                                           UserData("Version", "7")})}}));
         const std::string request =
             Head("/api/snuggery/UpdateUserData", body.Dump().size()) + body.Dump();
         std::string burst;
         for (int i = 0; i < 50; ++i) {
             burst += request;
         }
         RawConnection piped(arena.Port());
         piped.Send(burst);
         const std::string answers = piped.Read(kBound, 50);
         size_t ok = 0;
         for (size_t at = answers.find("\"status\":0"); at != answers.npos;
              at = answers.find("\"status\":0", at + 1)) {
             ++ok;
         }
         EXPECT_EQ(ok, 50u);
         arena.PlayerPlays();
         WireClient again(arena.server->ApiUrl(), "mallory's phone");
         ASSERT_EQ(again.Login(), 0);
         EXPECT_EQ(again.user.GetUserData("Version"), "7");
     }},
    {"a stranger who trims another player's history",
     {},
     [](Arena& arena) {
         arena.PlayerPlays();
         arena.PlayerPlays();
         const Json both = Json::Array{arena.mallory.user.id, arena.player.user.id};
         EXPECT_EQ(arena.mallory.Send(
                       "AddGameUserEventHistory",
                       {{"UserList", both}, {"GameEventName", "hop"}, {"MaxHistoryRecords", 1}}),
                   0);
         ASSERT_EQ(arena.player.Send("GetGameUserEventHistory", {{"EventName", "hop"}}), 0);
         EXPECT_EQ(arena.player.data["GameEvents"].Size(), 3) << "theirs, and the stranger's";
     }},
    {"a zone board of 20,000 boards",
     {},
     [](Arena& arena) {
         const auto zone = [&](int boards) {
             Json::Array names;
             for (int i = 0; i < boards; ++i) {
                 names.emplace_back(fmt::format("zone {}", i));
             }
             return arena.mallory.Send("GetLeaderBoardByZone",
                                       {{"ReferenceEventNames", Json(std::move(names))}});
         };
         EXPECT_EQ(zone(20'000), MissingRequiredField);
         EXPECT_EQ(zone(100), 0);
         arena.PlayerPlays();
     }},
    {"lists longer than the game ever sends",
     {},
     [](Arena& arena) {
         const auto many = [](size_t count, const Json& each) {
             return Json(Json::Array(count, each));
         };
         const Json point = Json::Object({{"field_name", "p"}, {"delta", 1}});
         const Json object = Json::Object({{"object_id", "o"}, {"field_name", "p"}, {"delta", 1}});
         const Json row = Json::Object({{"attr_name", "r"}, {"attr_value", "1"}});
         const std::pair<const char*, Json::Members> cases[] = {
             {"AddUserStatPoint", {{"UserStatPoints", many(101, point)}}},
             {"AddServerObjectStatPoint", {{"ObjectStatPoints", many(101, object)}}},
             {"GetServerObjectStatPoint", {{"ObjectStatPoints", many(101, object)}}},
             {"GetClanMemberByIdList", {{"ClanId", "1"}, {"UserIdList", many(101, "1")}}},
             {"UpdateUserData", {{"UserDatas", many(201, row)}}},
             {"UpdateUserLeaderboard", {{"LeaderboardDatas", many(201, row)}}},
             {"AddGameUserEventHistory",
              {{"GameEventName", "hop"}, {"UserList", many(101, arena.mallory.user.id)}}},
         };
         for (const auto& [operation, fields] : cases) {
             EXPECT_EQ(arena.mallory.Send(operation, fields), MissingRequiredField) << operation;
         }
         arena.PlayerPlays();
     }},
    {"a stranger whose events would push out the player's",
     {},
     [](Arena& arena) {
         const auto events = [](const char* name, size_t count) {
             return Json::Members{
                 {"EventList", Json(Json::Array(count, Json::Object({{"eventName", name}})))}};
         };
         ASSERT_EQ(arena.player.Login(), 0);
         EXPECT_EQ(arena.player.Send("SendUserEventList", events("mine", 1)), 0);
         for (int i = 0; i < 11; ++i) {
             EXPECT_EQ(arena.mallory.Send("SendUserEventList", events("noise", 1000)), 0);
         }
         arena.server->WithStore([](ServerStore& store) {
             const std::vector<TarnEvent> kept = store.application.Events();
             EXPECT_EQ(std::ranges::count(kept, "mine", &TarnEvent::eventName), 1);
             EXPECT_EQ(std::ranges::count(kept, "noise", &TarnEvent::eventName), 1000);
         });
         arena.PlayerPlays();
     }},
    {"texts longer than a panel shows",
     {},
     [](Arena& arena) {
         WireClient& mallory = arena.mallory;
         const std::string huge(1'000'000, 'x');
         const std::string key(65, 'k');
         const std::pair<const char*, Json::Members> cases[] = {
             {"AddGameClan", {{"ClanName", huge}}},
             {"AddGameClan", {{"ClanName", "Long tale"}, {"Description", huge}}},
             {"UpdateProfile", {{"Fullname", std::string(41, 'n')}}},
             {"AddGameTransferOrder", {{"OrderDetail", std::string(10'001, 'd')}}},
             {"AddUserStatPoint",
              {{"UserStatPoints", Json::Array{Json::Object({{"field_name", key}})}}}},
             {"UpdateUserLeaderboard",
              {{"LeaderboardDatas", WireClient::Rows({UserData(key, "1")})}}},
             {"AddGameUserEventHistory",
              {{"GameEventName", key}, {"UserList", Json::Array{mallory.user.id}}}},
         };
         for (const auto& [operation, fields] : cases) {
             EXPECT_EQ(mallory.Send(operation, fields), MissingRequiredField) << operation;
         }
         std::string accented;
         for (int i = 0; i < 40; ++i) {
             accented += "\u00e9";
         }
         EXPECT_EQ(mallory.Send("UpdateProfile", {{"Fullname", accented}}), 0);
         EXPECT_EQ(mallory.Send("GetMemberClans"), 0);
         EXPECT_EQ(mallory.data["Clans"].Size(), 0u);
         arena.PlayerPlays();
         EXPECT_EQ(arena.server.FindUser(mallory.user.id)->fullname, accented);
     }},
    {"values that their fields cannot hold",
     {},
     [](Arena& arena) {
         WireClient& mallory = arena.mallory;
         ASSERT_EQ(mallory.Send("AddGameClan", {{"ClanName", "Hexes"}}), 0);
         const std::string clan = mallory.data["Clan"]["id"].AsString();
         const auto one = [](Json::Members fields) { return Json::Array{Json(std::move(fields))}; };
         const std::pair<const char*, Json::Members> cases[] = {
             {"AddUserStatPoint",
              {{"UserStatPoints", one({{"field_name", "p"}, {"delta", 1e300}})}}},
             {"UpdateGameEventObjectPoint", {{"Delta", 2.5}}},
             {"UpdateGameEventObjectPoint", {{"Delta", "2.5"}}},
             {"UpdateGameEventObjectPoint", {{"Delta", 1e10}}},
             {"UpdateGameEventObjectPoint", {{"Delta", 1}, {"EventType", 9}}},
             {"UpdateUserLeaderboard",
              {{"LeaderboardDatas", WireClient::Rows({UserData("exp", "1.5")})}}},
             {"UpdateUserLeaderboard",
              {{"LeaderboardDatas", WireClient::Rows({UserData("exp", "99999999999")})}}},
             {"AddServerObjectStatPoint",
              {{"ObjectStatPoints",
                one({{"object_id", "o"}, {"field_name", "p"}, {"field_value_int", 1.5}})}}},
             {"AddServerObjectStatPoint",
              {{"ObjectStatPoints",
                one({{"object_id", "o"}, {"field_name", "p"}, {"field_type", 7}})}}},
             {"GetLeaderBoard", {{"DataName", "exp"}, {"TopLimit", 2.5}}},
             {"GetLeaderBoard", {{"DataName", "exp"}, {"SortMethod", 7}}},
             {"UpdateMessageStatus", {{"MessageId", "1"}, {"Status", 99}}},
             {"SearchGameTransferOrders", {{"OrderStatus", 99}}},
             {"GetClanMemberByIdList", {{"ClandId", clan}, {"FilteredStatus", 99}}},
             {"UpdateClanMemberStatus",
              {{"ClanId", clan}, {"ClanMemberId", mallory.user.id}, {"Status", 99}}},
             {"GetClanLeaderBoard", {{"FieldName", 99}}},
         };
         for (const auto& [operation, fields] : cases) {
             EXPECT_EQ(mallory.Send(operation, fields), MissingRequiredField)
                 << operation << Json(fields).Dump();
         }
         ASSERT_EQ(mallory.Send("GetGameEventObject"), 0);
         EXPECT_EQ(mallory.data["GameEventObject"]["object_point"].AsInt(), 0);
         ASSERT_EQ(
             mallory.Send("GetServerObjectStatPoint",
                          {{"ObjectStatPoints", one({{"object_id", "o"}, {"field_name", "p"}})}}),
             0);
         EXPECT_EQ(mallory.data["ObjectStatPoints"][0]["field_value_int"].AsInt(), 0);
         arena.PlayerPlays();
     }},
    {"the same requests sent twice",
     {},
     [](Arena& arena) {
         WireClient& mallory = arena.mallory;
         ASSERT_EQ(arena.player.Login(), 0);
         ASSERT_EQ(arena.player.Send("AddGameClan", {{"ClanName", "Twins"}}), 0);
         const std::string clan = arena.player.data["Clan"]["id"].AsString();
         for (int i = 0; i < 2; ++i) {
             EXPECT_EQ(mallory.Push(4, "twice"), 0);
             EXPECT_EQ(mallory.Score(40), 0);
             EXPECT_EQ(mallory.Send("SendJoinClanRequest", {{"ClanId", clan}}),
                       i == 0 ? SuccessGeneric : GameAddClanMemberRequestInvalidStatus);
         }
         ASSERT_EQ(
             arena.player.Send("GetClanInfo", {{"ClanId", clan}, {"IncludeMemberInfo", true}}), 0);
         EXPECT_EQ(arena.player.data["Clan"]["clan_members"].Size(), 2u) << "one request to join";
         ASSERT_EQ(
             mallory.Send("GetLeaderBoard", {{"DataName", "exp"}, {"SelectOption", "TopOnly"}}), 0);
         EXPECT_EQ(mallory.data["Leaders"].Size(), 1u);
         arena.PlayerPlays();
     }},
};

TEST(HostileClientsTest, EachLeavesTheOtherPlayersServedAndTheirRowsTheirOwn) {
    for (const Hostile& hostile : kHostiles) {
        SCOPED_TRACE(hostile.what);
        Arena arena(hostile.limits);
        hostile.run(arena);
    }
}

}  // namespace
}  // namespace snug
