#include "server/dev_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "model/records/api_cache.h"
#include "model/util/time_text.h"
#include "platform/core/log.h"
#include "platform/io/process_lock.h"
#include "server/api/game_api.h"
#include "server/api/portal_api.h"
#include "server/connection_threads.h"

namespace snug {
namespace {

// Hundreds of players each keep a connection, and come back to it after a pause.
constexpr size_t kMostConnections = 512;
constexpr int kBacklog = 1024;
constexpr size_t kRequestsToAConnection = 1000;
constexpr size_t kMaxBodyBytes = 8 << 20;
constexpr auto kBodyTime = std::chrono::seconds(30);
constexpr size_t kMaxFormParts = 32;
constexpr int kHttpOk = 200;
constexpr int kHttpBadRequest = 400;
constexpr int kHttpNotFound = 404;

using httplib::ContentReader;
using httplib::Request;
using httplib::Response;

// The library listens with a queue of 5 connections, which overflows when many players come at
// once; those that it drops try again only a second or more later.
class HttpServer : public httplib::Server {
public:
    bool WidenBacklog() { return ::listen(svr_sock_, kBacklog) == 0; }

    // Where the name that it was given to listen on led.
    sockaddr_storage Address() const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getsockname(svr_sock_, reinterpret_cast<sockaddr*>(&address), &length);
        return address;
    }
};

// The address in text, and what reaches it: with every interface, loopback does.
struct Reach {
    explicit Reach(const sockaddr_storage& address) {
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET6) {
            const in6_addr& ip = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
            isEverywhere = IN6_IS_ADDR_UNSPECIFIED(&ip);
            isLoopback = IN6_IS_ADDR_LOOPBACK(&ip);
            inet_ntop(AF_INET6, isEverywhere ? &in6addr_loopback : &ip, text, sizeof text);
            host = fmt::format("[{}]", text);
        } else {
            in_addr ip = reinterpret_cast<const sockaddr_in&>(address).sin_addr;
            isEverywhere = ip.s_addr == htonl(INADDR_ANY);
            isLoopback = ntohl(ip.s_addr) >> 24 == IN_LOOPBACKNET;
            ip.s_addr = isEverywhere ? htonl(INADDR_LOOPBACK) : ip.s_addr;
            inet_ntop(AF_INET, &ip, text, sizeof text);
            host = text;
        }
    }

    std::string host;
    bool isEverywhere = false;
    bool isLoopback = false;
};

// The library's limit covers only a body of a stated length that is not compressed, and it answers
// each of several ranges with a copy of its own.
bool IsBounded(const Request& request) {
    if (request.has_header("Transfer-Encoding") || request.has_header("Content-Encoding") ||
        request.ranges.size() > 1) {
        return false;
    }
    if (request.method == "GET") {
        const std::string length = request.get_header_value("Content-Length");
        return length.empty() || length == "0";
    }
    return request.method == "POST" && request.has_header("Content-Length");
}

// A body that comes too slowly would hold its thread for as long as its sender likes.
ApiRequest Receive(const Request& request, const ContentReader& reader) {
    const auto deadline = std::chrono::steady_clock::now() + kBodyTime;
    const auto isInTime = [&] { return std::chrono::steady_clock::now() < deadline; };
    std::vector<HttpFormPart> parts(1);
    const auto append = [&](const char* bytes, size_t size) {
        parts.back().bytes.append(bytes, size);
        return isInTime();
    };
    const auto beginPart = [&](const httplib::MultipartFormData& part) {
        parts.push_back({part.name});
        return parts.size() <= kMaxFormParts && isInTime();
    };
    const bool isForm = request.is_multipart_form_data();
    if (!(isForm ? reader(beginPart, append) : reader(append))) {
        throw ApiRefusal(ApiErrorCode::ErrorGeneric,
                         "The body is too large, too slow or cut short");
    }
    return isForm ? ApiRequest::FromForm(std::move(parts)) : ApiRequest::FromJson(parts[0].bytes);
}

// A refusal has data too: the client hands on a status only when there is some.
void Reply(Response& response, const std::function<Json()>& operation) {
    ApiErrorCode status = ApiErrorCode::SuccessGeneric;
    std::string error;
    Json data = Json::Object();
    try {
        data = operation();
    } catch (const ApiRefusal& refusal) {
        status = refusal.status;
        error = refusal.what();
    } catch (const std::exception& failure) {
        Log::Error("Development backend: {}", failure.what());
        status = ApiErrorCode::ErrorGeneric;
        error = "The backend failed";
    }
    const Json envelope = Json::Object({{"code", kHttpOk},
                                        {"status", static_cast<int>(status)},
                                        {"error", error},
                                        {"data", data},
                                        {"timestamp", UtcTimeTextNow()},
                                        {"cache", JsonOf(ApiCache())}});
    response.status = kHttpOk;
    response.set_content(envelope.Dump(), "application/json");
}

}  // namespace

class DevServer::Implementation {
public:
    Implementation(const std::filesystem::path& dataFolder, ServerSettings serverSettings)
        : _settings(std::move(serverSettings)),
          _lock(dataFolder / "server.db", "backend"),
          _store(dataFolder / "server.db") {
        Route<GameApi>("/api/([^/]+)/([^/]+)");
        Route<PortalApi>("/portal/api/([^/]+)/[^/]*/([^/]+)");
        RouteTimeCheck();
        RouteFiles();
        RefuseTheRest();
    }

    ~Implementation() {
        if (_listener.joinable()) {
            _http.stop();
            _listener.join();
        }
    }

    void Listen(const std::string& host, int wantedPort) {
        // The library would wait for each idle connection to time out before it ends.
        _http.new_task_queue = [this] {
            return new ConnectionThreads(kMostConnections, [this] { HangUpAccepted(port); });
        };
        _http.set_keep_alive_max_count(kRequestsToAConnection).set_tcp_nodelay(true);
        // The default options would let two servers share a port. A port of its own choosing is
        // taken anew each time, and with SO_REUSEADDR the system may hand one port to two servers
        // that bind at once, of which the second then cannot listen.
        _http.set_socket_options([wantedPort](socket_t socket) {
            const int yes = 1;
            if (wantedPort != 0) {
                setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            }
        });
        port = wantedPort == 0 ? _http.bind_to_any_port(host) : wantedPort;
        if (wantedPort == 0 ? port < 0 : !_http.bind_to_port(host, port)) {
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, wantedPort));
        }
        if (!_http.WidenBacklog()) {
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, port));
        }
        const Reach reach(_http.Address());
        origin = fmt::format("http://{}:{}", reach.host, port);
        if (!reach.isLoopback) {
            reachableOn = reach.isEverywhere ? "every interface" : reach.host;
        }
        _listener = std::thread([this] { _http.listen_after_bind(); });
        // Until then it would not hear a request to stop.
        while (!_http.is_running()) {
            std::this_thread::yield();
        }
    }

    void WithStore(const std::function<void(ServerStore&)>& work) {
        const std::scoped_lock held(_mutex);
        Transaction transaction(_store.database);
        work(_store);
        transaction.Commit();
    }

    int port = 0;
    std::string origin;
    std::string reachableOn;

private:
    // The pattern's groups are the application key and the operation.
    template <class Api>
    void Route(const char* pattern) {
        _http.Post(pattern, [this](const Request& from, Response& to, const ContentReader& reader) {
            Reply(to, [&] {
                const ApiRequest request = Receive(from, reader);
                if (from.matches[1] != _settings.ApplicationKey) {
                    throw ApiRefusal(ApiErrorCode::ApiKeyInvalid, "Unknown application");
                }
                Json data;
                WithStore([&](ServerStore& store) {
                    data = Api(store, _settings, request).Run(from.matches[2].str());
                });
                return data;
            });
        });
    }

    void RouteTimeCheck() {
        constexpr const char* kPath = "/default/check_time";
        _http.Get(kPath,
                  [](const Request&, Response& to) { Reply(to, [] { return Json::Object(); }); });
        _http.Post(kPath, [](const Request& from, Response& to, const ContentReader& reader) {
            Reply(to, [&] {
                Receive(from, reader);
                return Json::Object();
            });
        });
    }

    void RouteFiles() {
        _http.Get(std::string(Files::kPath) + "(.+)", [this](const Request& from, Response& to) {
            std::optional<std::string> bytes;
            WithStore([&](ServerStore& store) { bytes = store.files.Find(from.matches[1].str()); });
            to.status = bytes ? kHttpOk : kHttpNotFound;
            to.set_content(bytes.value_or(""), "application/octet-stream");
        });
    }

    void RefuseTheRest() {
        _http.set_payload_max_length(kMaxBodyBytes);
        _http.set_pre_routing_handler([](const Request& from, Response& to) {
            using Outcome = httplib::Server::HandlerResponse;
            if (IsBounded(from)) {
                return Outcome::Unhandled;
            }
            to.status = kHttpBadRequest;
            return Outcome::Handled;
        });
    }

    const ServerSettings _settings;
    std::mutex _mutex;
    ProcessLock _lock;
    ServerStore _store;
    HttpServer _http;
    std::thread _listener;
};

DevServer::DevServer(const std::filesystem::path& dataFolder, ServerSettings settings, int port,
                     const std::string& host)
    : _implementation(std::make_unique<Implementation>(dataFolder, std::move(settings))) {
    _implementation->Listen(host, port);
}

DevServer::~DevServer() = default;

const std::string& DevServer::ReachableOn() const {
    return _implementation->reachableOn;
}

int DevServer::Port() const {
    return _implementation->port;
}

std::string DevServer::Origin() const {
    return _implementation->origin;
}

void DevServer::AddSampleUser(const std::string& name, const MakeSample& make) {
    ReserveSampleUser(name);
    FurnishSampleUser(name, make);
}

void DevServer::ReserveSampleUser(const std::string& name) {
    WithStore([&](ServerStore& store) {
        const Identity identity{Identity::kSample, name};
        if (!store.accounts.Find(identity)) {
            store.accounts.Create(identity);
        }
    });
}

void DevServer::FurnishSampleUser(const std::string& name, const MakeSample& make) {
    WithStore([&](ServerStore& store) {
        std::optional<User> found = store.accounts.Find(Identity{Identity::kSample, name});
        if (!found || !found->fullname.empty()) {
            return;
        }
        User& user = *found;
        const SampleUser sample = make(user.id, store.files);
        user.fullname = sample.fullname;
        user.avatar = sample.avatar;
        store.accounts.SaveProfile(user);
        store.accounts.SaveRows(user.id, sample.rows);
        for (const auto& [board, score] : sample.scores) {
            store.leaderboards.SetScore({board}, user.id, score);
        }
    });
}

void DevServer::WithStore(const std::function<void(ServerStore&)>& work) {
    _implementation->WithStore(work);
}

}  // namespace snug
