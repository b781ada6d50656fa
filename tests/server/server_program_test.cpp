/*
 * Runs the server's program as a process of its own and checks what can be seen from outside: its
 * exit status, the lines it prints and the data it finds again after a restart. The tests of
 * SIGTERM put the server under load, stop it, start it again on the same data and log in with the
 * same device names to compare what was kept. The tests of settings and warnings start it with
 * chosen arguments and read its output up to the address, or to the end where it must refuse to
 * start.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "server/wire_client.h"
#include "support/server_process.h"

namespace snug {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

std::string ServerProgram() {
    return (Resources::ProgramFolder() / "snuggery-server").string();
}

// The server started on `folder` with `arguments` and the `environment`'s settings, and read up
// to its address: what it printed before that, and the address. It ends with the object.
class StartedServer {
public:
    StartedServer(std::vector<std::string> environment, const std::filesystem::path& folder,
                  std::vector<std::string> arguments = {})
        : _process(Arguments(folder, std::move(arguments)),
                   {.environment = std::move(environment)}) {
        // The first line that starts with "h" is taken as the address, so a warning must not start
        // with that letter. The buffer starts zeroed, which leaves `url` empty if the program
        // prints nothing at all.
        char line[300] = {};
        while (std::fgets(line, sizeof line, _process.Output()) &&
               !std::string_view(line).starts_with("h")) {
            before += line;
        }
        url = Trim(line);
    }
    // Waits for the process to end, not just for the signal to be sent: the tests start the next
    // server on the same folder, and a second one is refused while the first still uses it.
    ~StartedServer() {
        _process.Signal(SIGTERM);
        _process.Wait();
    }

    std::string before;
    std::string url;

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& folder,
                                              std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {ServerProgram(), "--data", folder.string()});
        return arguments;
    }

    ChildProcess _process;
};

// A connection that sends a request's head, waits until the server reads the body, and then sends
// the body a byte at a time, until the server hangs up or it has sent the whole.
class SlowClient {
public:
    // With a pause of 10 ms after each byte the whole body takes at least 20 seconds, far longer
    // than a prompt end of the server.
    static constexpr int kBodyBytes = 2000;

    explicit SlowClient(const std::string& apiUrl) {
        sockaddr_in address{.sin_family = AF_INET};
        address.sin_port = htons(std::stoi(apiUrl.substr(apiUrl.rfind(':') + 1)));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const std::string head = fmt::format(
            "POST /api/snuggery/Login HTTP/1.1\r\nHost: here\r\nContent-Type: application/json\r\n"
            "Content-Length: {}\r\nExpect: 100-continue\r\n\r\n",
            kBodyBytes);
        // Without MSG_NOSIGNAL, a send on a connection that the server has closed would raise
        // SIGPIPE and end the test program.
        send(_socket, head.data(), head.size(), MSG_NOSIGNAL);
        std::string answer;
        char byte = 0;
        // The interim answer "100 Continue" tells that the server has taken the head and wants the
        // body. Only then does the constructor return, so the request is under way when the caller
        // sends its signal.
        while (!answer.ends_with("\r\n\r\n") && recv(_socket, &byte, 1, 0) == 1) {
            answer += byte;
        }
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 100"));
        _sending = std::thread([this] {
            while (sent < kBodyBytes && send(_socket, " ", 1, MSG_NOSIGNAL) == 1) {
                ++sent;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~SlowClient() {
        // The thread must end before the socket is closed, as it still sends on it. This can block
        // until the server hangs up or the last byte is sent.
        _sending.join();
        close(_socket);
    }

    std::atomic<int> sent = 0;

private:
    int _socket = socket(AF_INET, SOCK_STREAM, 0);
    std::thread _sending;
};

TEST(ServerProgramTest, EndsAtOnceOnSigtermUnderASlowClientKeepingWhatItAcknowledged) {
    ServerProcess server;
    WireClient ann(server.ApiUrl(), "ann's phone");
    ASSERT_EQ(ann.Login(), 0);
    ASSERT_EQ(ann.Push(1, "acknowledged"), 0);
    int sentAtTheEnd = 0;
    int status = 0;
    {
        const SlowClient slow(server.ApiUrl());
        status = server.Terminate();
        // Read as soon as the server has ended and before `slow` is destroyed, so that it tells
        // how far the body had come by then.
        sentAtTheEnd = slow.sent;
    }
    // The server has to catch the signal and exit with 0 by itself; a process that the signal
    // killed fails WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(sentAtTheEnd, SlowClient::kBodyBytes) << "it waited for the whole of a slow body";

    server.Start();
    WireClient again(server.ApiUrl(), "ann's phone");
    ASSERT_EQ(again.Login(), 0);
    EXPECT_EQ(again.user.GetUserData("snuggery_PlayerInfo"), "acknowledged");
}

// A write that was committed and not answered would be sent again by its client, and a write that
// was answered and not committed would be lost: each player's stored version is the last one that
// was answered.
TEST(ServerProgramTest, AnswersEveryWriteThatItCommittedBeforeASigterm) {
    ServerProcess server;
    constexpr int kPlayers = 32;
    constexpr int kBeforeTheEnd = 5;
    // Each player's thread writes only its own slot, and this thread reads them all meanwhile. 0
    // stands for no write answered yet.
    std::vector<std::atomic<int>> acknowledged(kPlayers);
    std::atomic<int> stopped = 0;
    std::vector<std::thread> players;
    for (int i = 0; i < kPlayers; ++i) {
        // `i` is copied because the loop moves on while the thread runs. The rest is held by
        // reference and outlives the threads, which are joined below.
        const auto play = [&, i] {
            WireClient player(server.ApiUrl(), fmt::format("phone {}", i));
            ASSERT_EQ(player.Login(), 0);
            HttpClient http;
            for (int version = 1; version < 100'000; ++version) {
                Json body = player.header;
                body.Merge(Json::Object(
                    {{"UserDatas",
                      WireClient::Rows({UserData("Version", std::to_string(version))})}}));
                const HttpReply reply = http.SendAndWait(HttpRequest::PostJson(
                    player.url + "UpdateUserData", body.Dump(), kWireSeconds));
                // A lost connection or a reply that isn't JSON gives a value that is no object,
                // and ends the player just as a refusal does. The version is noted only after a
                // status of 0.
                const Json answer = Json::Parse(reply.body).value_or(Json());
                if (!answer.IsObject() || answer["status"].AsInt() != 0) {
                    return;
                }
                acknowledged[i] = version;
            }
        };
        // A failed ASSERT returns from `play` alone, so the count goes up however the player
        // ended, and the wait below can't go on forever for a player that is gone.
        players.emplace_back([&, play] {
            play();
            ++stopped;
        });
    }
    // Every player is well into its writes before the signal, however slowly the machine started
    // them; one that stopped early has failed on its own and the signal is sent at once.
    while (stopped == 0 && std::ranges::any_of(acknowledged, [](const auto& count) {
               return count < kBeforeTheEnd;
           })) {
        std::this_thread::yield();
    }
    // Checked before the signal, since after it every player stops as its requests begin to fail.
    EXPECT_EQ(stopped, 0) << "a player stopped before the signal";
    const int status = server.Terminate();
    for (std::thread& player : players) {
        player.join();
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    server.Start();
    for (int i = 0; i < kPlayers; ++i) {
        WireClient again(server.ApiUrl(), fmt::format("phone {}", i));
        ASSERT_EQ(again.Login(), 0);
        const int version = acknowledged[i];
        // If version 7 was the last one answered, 7 must be stored: 8 would be a write committed
        // without an answer, and 6 an answered write that was lost.
        EXPECT_EQ(again.user.GetUserData("Version"), version ? std::to_string(version) : "") << i;
    }
}

TEST(ServerProgramTest, RefusesASecondServerOnItsData) {
    const ServerProcess server;
    const auto [status, printed] =
        RunToEnd({ServerProgram(), "--data", server.DataFolder().string()});
    EXPECT_THAT(printed, HasSubstr("Another backend is already using the data folder"));
    EXPECT_EQ(std::ranges::count(printed, '\n'), 1) << printed;
    EXPECT_TRUE(status && !HasExited(status)) << "it ends, and fails";
}

// The address that it prints reaches it, and it warns when other machines can reach it too.
TEST(ServerProgramTest, PrintsAnAddressThatWorksAndWarnsOfTheNetwork) {
    const TempFolder folder;
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "http://[::1]:", ""},
        {"0.0.0.0", "http://127.0.0.1:", "listening on every interface, which other machines"},
        {"::", "http://[::1]:", "listening on every interface, which other machines"},
    };
    for (const auto& [host, address, warning] : cases) {
        const StartedServer server({}, folder.Path(), {"--host", host});
        WireClient client(server.url, "a phone");
        EXPECT_EQ(client.Login(), 0) << host;
        EXPECT_THAT(server.url, StartsWith(address)) << host;
        EXPECT_THAT(server.before, HasSubstr(warning)) << host;
        // HasSubstr passes on any output when a case expects no warning, so it is the count of
        // lines that shows that none was printed.
        EXPECT_EQ(std::ranges::count(server.before, '\n'), *warning ? 1 : 0) << server.before;
    }
}

TEST(ServerProgramTest, WarnsOfAWeakAdminToken) {
    const TempFolder folder;
    // Length alone is not enough: 24 characters made of just two letters are warned of, and so are
    // 10 well-mixed ones.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"0f3a9c2e7b1d48a6c5e09b7d2f4a8c31", false},
        {"short", true},
        {"q7Zp2Kx9mW", true},
        {"aaaabbbbaaaabbbbaaaabbbb", true},
        {"my-own-admin-token-2024", true},
        {"CHANGEME-9f8e7d6c5b4a", true},
    };
    for (const auto& [token, isWeak] : cases) {
        // The server lives only for this statement: `before` is taken out of it and the process is
        // stopped before the checks run.
        const std::string before =
            StartedServer({fmt::format("SNUGGERY_ADMIN_TOKEN={}", token)}, folder.Path()).before;
        EXPECT_EQ(before.find("AdminAccessToken is weak") != before.npos, isWeak) << token;
        if (*token) {
            EXPECT_THAT(before, testing::Not(HasSubstr(token))) << "the token is never printed";
        }
    }
}

TEST(ServerProgramTest, RefusesSettingsOfTheWrongKindOrSize) {
    const TempFolder folder;
    // /dev/zero never ends, so the limit has to hold while the file is being read. The second file
    // is well-formed JSON and is refused only for the kind of its value.
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "larger than 1 MB"},
        {folder.Write("number.json", R"({"ApplicationKey": 5})"),
         "ApplicationKey has a value of the wrong kind"},
    };
    for (const auto& [settings, problem] : cases) {
        const auto [status, printed] =
            RunToEnd({ServerProgram(), "--data", folder.Path().string(), "--settings", settings});
        EXPECT_THAT(printed, HasSubstr(problem)) << settings;
        // One line in all: the problem is told once, with nothing printed around it.
        EXPECT_EQ(std::ranges::count(printed, '\n'), 1) << printed;
        EXPECT_TRUE(status && !HasExited(status)) << "it ends, and fails";
    }
}

}  // namespace
}  // namespace snug
