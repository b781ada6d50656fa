/*
 * Runs the development backend behind HttpFront: a request reaches Implementation::Serve on one of
 * the front's threads, is routed by its path, and is turned by Receive into an ApiRequest that
 * GameApi or PortalApi answers. Both work on one ServerStore, which WithStore lends to one caller
 * at a time, inside a transaction. Reply wraps an operation's result, or the refusal that it
 * threw, in a JSON envelope. The methods for sample users go through the same WithStore and so
 * take turns with the requests.
 */
#include "server/dev_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <condition_variable>
#include <mutex>
#include <regex>

#include "model/records/api_cache.h"
#include "model/util/time_text.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/io/process_lock.h"
#include "server/api/game_api.h"
#include "server/api/portal_api.h"
#include "server/http_front.h"

namespace snug {
namespace {

constexpr size_t kMaxFormParts = 32;
constexpr int kHttpOk = 200;
constexpr int kHttpNotFound = 404;

using Request = HttpFront::Request;
using Answer = HttpFront::Answer;

// Hands the data to the requests in the order that they asked for it. A plain mutex lets the
// thread that has just let go take it straight back, and under hundreds of players a request
// would wait for seconds while others came and went.
class TurnLock {
public:
    // Draws a number and waits until it is served: the first caller gets 0 and goes straight in,
    // the next gets 1 and waits for one unlock. A thread that locks twice would wait forever for a
    // turn behind its own.
    void lock() {
        std::unique_lock held(_mutex);
        const uint64_t turn = _next++;
        _turn.wait(held, [&] { return _serving == turn; });
    }

    void unlock() {
        {
            const std::scoped_lock held(_mutex);
            ++_serving;
        }
        // All are woken, since the waiters share one condition: notify_one might wake a thread
        // whose turn it is not, and leave the right one asleep.
        _turn.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _turn;
    uint64_t _next = 0;
    uint64_t _serving = 0;
};

// The address in text, and what reaches it: with every interface, loopback does.
struct Reach {
    explicit Reach(const std::string& address) {
        in6_addr ip6{};
        in_addr ip4{};
        // inet_pton gives 1 when the text is an address of that family. Text that is neither
        // leaves host empty and both flags false.
        if (inet_pton(AF_INET6, address.c_str(), &ip6) == 1) {
            isEverywhere = IN6_IS_ADDR_UNSPECIFIED(&ip6);
            isLoopback = IN6_IS_ADDR_LOOPBACK(&ip6);
            host = fmt::format("[{}]", isEverywhere ? "::1" : address);
        } else if (inet_pton(AF_INET, address.c_str(), &ip4) == 1) {
            isEverywhere = ip4.s_addr == htonl(INADDR_ANY);
            // The whole 127 network is loopback, so the top byte alone is compared, after a turn
            // to host order.
            isLoopback = ntohl(ip4.s_addr) >> 24 == IN_LOOPBACKNET;
            host = isEverywhere ? "127.0.0.1" : address;
        }
    }

    std::string host;
    bool isEverywhere = false;
    bool isLoopback = false;
};

// The value of a parameter of a header, such as `boundary` of a content type or `name` of a
// form part's disposition; "" when it has none.
std::string ParameterOf(std::string_view header, std::string_view name) {
    for (std::string_view rest = header; !rest.empty();) {
        const size_t end = rest.find(';');
        std::string_view parameter = Trim(rest.substr(0, end));
        rest = end == rest.npos ? "" : rest.substr(end + 1);
        // The equals sign must follow at once, so a longer parameter name that begins with this
        // one does not match.
        if (parameter.starts_with(name) && parameter.substr(name.size()).starts_with('=')) {
            parameter.remove_prefix(name.size() + 1);
            if (parameter.size() >= 2 && parameter.front() == '"' && parameter.back() == '"') {
                parameter = parameter.substr(1, parameter.size() - 2);
            }
            return std::string(parameter);
        }
    }
    return "";
}

bool IsDisposition(std::string_view field) {
    constexpr std::string_view kName = "content-disposition";
    return std::ranges::equal(field, kName, [](char a, char b) { return std::tolower(a) == b; });
}

// The parts of a form, or none when it is malformed or has too many.
std::optional<std::vector<HttpFormPart>> FormOf(std::string_view contentType,
                                                std::string_view body) {
    const std::string boundary = ParameterOf(contentType, "boundary");
    if (boundary.empty()) {
        return std::nullopt;
    }
    // The line break before a delimiter belongs to it and not to the part's bytes. With the
    // boundary abc it has seven characters, of which the first two may be absent at the start of
    // the body.
    const std::string delimiter = "\r\n--" + boundary;
    std::vector<HttpFormPart> parts;
    // The first delimiter may begin the body, without the line break before it.
    size_t place = body.starts_with(delimiter.substr(2)) ? 0 : body.find(delimiter);
    place = place == 0 ? delimiter.size() - 2 : place + delimiter.size();
    while (place != body.npos && place <= body.size()) {
        const std::string_view rest = body.substr(place);
        // Two dashes after a delimiter close the form. This is the one way to succeed: a body that
        // is cut off before them gives no form at all.
        if (rest.starts_with("--")) {
            return parts;
        }
        const size_t headEnd = rest.find("\r\n\r\n");
        // The count is compared before a part is added, so 32 parts and the closing delimiter
        // pass, and a 33rd part is refused.
        if (!rest.starts_with("\r\n") || headEnd == rest.npos || parts.size() == kMaxFormParts) {
            return std::nullopt;
        }
        std::string name;
        for (std::string_view head = rest.substr(2, headEnd - 2); !head.empty();) {
            const size_t lineEnd = head.find("\r\n");
            const std::string_view line = head.substr(0, lineEnd);
            head = lineEnd == head.npos ? "" : head.substr(lineEnd + 2);
            const size_t colon = line.find(':');
            if (colon != line.npos && IsDisposition(line.substr(0, colon))) {
                name = ParameterOf(line.substr(colon + 1), "name");
            }
        }
        // headEnd counts from rest, so place is added to get back to the body, and 4 skips the
        // blank line. The search starts right there, so a part without content is found as an
        // empty one.
        const size_t bytesStart = place + headEnd + 4;
        const size_t bytesEnd = body.find(delimiter, bytesStart);
        if (bytesEnd == body.npos) {
            return std::nullopt;
        }
        parts.push_back({name, std::string(body.substr(bytesStart, bytesEnd - bytesStart))});
        place = bytesEnd + delimiter.size();
    }
    return std::nullopt;
}

ApiRequest Receive(const Request& request) {
    // Comes first, because the front hands on such a request without having read its body, so
    // there is nothing to parse.
    if (request.isTooLarge) {
        throw ApiRefusal(ApiErrorCode::ErrorGeneric, "The body is too large");
    }
    if (!request.contentType.starts_with("multipart/form-data")) {
        return ApiRequest::FromJson(request.body);
    }
    std::optional<std::vector<HttpFormPart>> parts = FormOf(request.contentType, request.body);
    if (!parts) {
        throw ApiRefusal(ApiErrorCode::ErrorGeneric, "The form is malformed or has too many parts");
    }
    return ApiRequest::FromForm(std::move(*parts));
}

// A refusal has data too: the client hands on a status only when there is some.
Answer Reply(const std::function<Json()>& operation) {
    ApiErrorCode status = ApiErrorCode::SuccessGeneric;
    std::string error;
    Json data = Json::Object();
    // A throw leaves data as the empty object. A refusal's own words go to the client, while those
    // of another failure go to the log alone.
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
    return {kHttpOk, "application/json", envelope.Dump()};
}

// The sample of that name, if it is reserved and has yet to be furnished: a user without a name.
std::optional<User> BareSample(ServerStore& store, const std::string& name) {
    // The result is empty in two cases: nobody is reserved under that name, or the user has a full
    // name already.
    std::optional<User> found = store.accounts.Find(Identity{Identity::kSample, name});
    if (found && !found->fullname.empty()) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

class DevServer::Implementation {
public:
    Implementation(const std::filesystem::path& dataFolder, ServerSettings serverSettings)
        : _settings(std::move(serverSettings)),
          _lock(dataFolder / "server.db", "backend"),
          _store(dataFolder / "server.db") {}

    // The front is stopped before the members go, as its threads call Serve, which uses them.
    // There is no front when Listen threw.
    ~Implementation() {
        if (_http) {
            _http->Stop();
        }
    }

    void Listen(const std::string& host, int wantedPort, const HttpLimits& limits) {
        // The front serves from the moment it is made, perhaps before the lines below have run, so
        // Serve must not read port or origin.
        _http.emplace(
            host, wantedPort, [this](const Request& request) { return Serve(request); }, limits);
        port = _http->Port();
        const Reach reach(_http->Address());
        origin = fmt::format("http://{}:{}", reach.host, port);
        if (!reach.isLoopback) {
            reachableOn = reach.isEverywhere ? "every interface" : reach.host;
        }
    }

    void WithStore(const std::function<void(ServerStore&)>& work) {
        // The lock is taken before the transaction begins and let go after it ends. When work
        // throws, Commit is not reached.
        const std::scoped_lock held(_mutex);
        Transaction transaction(_store.database);
        work(_store);
        transaction.Commit();
    }

    int port = 0;
    std::string origin;
    std::string reachableOn;

private:
    Answer Serve(const Request& request) {
        static const std::regex kGame("/api/([^/]+)/([^/]+)");
        // The segment between the key and the operation may be empty, and is ignored.
        static const std::regex kPortal("/portal/api/([^/]+)/[^/]*/([^/]+)");
        static const std::regex kFile(std::string(Files::kPath) + "(.+)");
        std::smatch matches;
        const bool isPost = request.method == "POST";
        if (isPost && std::regex_match(request.path, matches, kGame)) {
            return Operate<GameApi>(request, matches[1], matches[2]);
        }
        if (isPost && std::regex_match(request.path, matches, kPortal)) {
            return Operate<PortalApi>(request, matches[1], matches[2]);
        }
        if (request.path == "/default/check_time") {
            return Reply([&] {
                // A posted body is parsed just so that a malformed one is refused; the time itself
                // is the envelope's timestamp.
                if (isPost) {
                    Receive(request);
                }
                return Json::Object();
            });
        }
        if (!isPost && std::regex_match(request.path, matches, kFile)) {
            std::optional<std::string> bytes;
            WithStore([&](ServerStore& store) { bytes = store.files.Find(matches[1].str()); });
            // A stored file without bytes still gives 200; the 404 is for one that is not found.
            return {bytes ? kHttpOk : kHttpNotFound, "application/octet-stream",
                    bytes.value_or("")};
        }
        return {.status = kHttpNotFound};
    }

    template <class Api>
    Answer Operate(const Request& from, const std::string& key, const std::string& operation) {
        return Reply([&] {
            // Parsing and the key check come before WithStore, so neither holds up other requests.
            // A refusal from Run passes through WithStore without a commit, and Reply then turns
            // it into an answer.
            const ApiRequest request = Receive(from);
            if (key != _settings.ApplicationKey) {
                throw ApiRefusal(ApiErrorCode::ApiKeyInvalid, "Unknown application");
            }
            Json data;
            WithStore(
                [&](ServerStore& store) { data = Api(store, _settings, request).Run(operation); });
            return data;
        });
    }

    const ServerSettings _settings;
    TurnLock _mutex;
    // The order of these members matters: the process lock is taken before the database opens and
    // let go after it closes, and the front, declared last, is destroyed first.
    ProcessLock _lock;
    ServerStore _store;
    std::optional<HttpFront> _http;
};

DevServer::DevServer(const std::filesystem::path& dataFolder, ServerSettings settings, int port,
                     const std::string& host, const HttpLimits& limits)
    : _implementation(std::make_unique<Implementation>(dataFolder, std::move(settings))) {
    _implementation->Listen(host, port, limits);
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
    // These are two transactions: if the second fails, the user stays reserved and bare, and a
    // later call with the same name furnishes it.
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
        std::optional<User> found = BareSample(store, name);
        if (!found) {
            return;
        }
        User& user = *found;
        // make runs with the store's lock held, so it must work through the files that it is
        // given: calling WithStore from it would wait forever. If it gives an empty full name, the
        // sample still counts as bare and can be furnished again.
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

bool DevServer::IsSampleUserBare(const std::string& name) {
    bool isBare = false;
    WithStore([&](ServerStore& store) { isBare = BareSample(store, name).has_value(); });
    return isBare;
}

void DevServer::WithStore(const std::function<void(ServerStore&)>& work) {
    _implementation->WithStore(work);
}

}  // namespace snug
