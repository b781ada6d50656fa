#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/http.h"

namespace snug {

struct PeerRequest {
    // The section of that name. Throws when there is none.
    const HttpFormPart& Part(std::string_view name) const;

    std::string method;
    // With its query, if it has one.
    std::string path;
    std::map<std::string, std::string> headers;
    // Empty for a multipart form, whose sections are in `form` in the order sent.
    std::string body;
    std::vector<HttpFormPart> form;
};

struct PeerAnswer {
    enum class Manner {
        Whole,
        CutShort,  // promises more than `body`, and hangs up
        Silent,    // never answers: see HttpClient::SetTimeoutScale
        Endless,   // repeats `body` for as long as anyone listens
    };

    // A redirect to that address, with a body that nobody should take for a reply.
    static PeerAnswer RedirectTo(std::string url, int status = 307);

    std::string body;
    int status = 200;
    Manner manner = Manner::Whole;
    std::vector<std::pair<std::string, std::string>> headers = {};
};

// A real HTTP server on a free loopback port, which answers as the test tells it to and remembers
// what it was asked. A path that has no script gets a 404.
class ScriptedPeer {
public:
    // Runs on one of the peer's threads, one at a time.
    using Script = std::function<PeerAnswer(const PeerRequest&)>;

    // On a free port of that loopback address, or on the port given.
    explicit ScriptedPeer(std::string address = "127.0.0.1", int port = 0);
    ~ScriptedPeer();

    int Port() const;
    // "http://ADDRESS:PORT" and the path.
    std::string Url(std::string_view path = "") const;

    // For paths with that ending, the query aside; "" fits all. The latest that fits answers.
    void On(std::string pathEnding, Script script);
    void On(std::string pathEnding, PeerAnswer answer);

    std::vector<PeerRequest> Requests(std::string_view pathEnding = "") const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace snug
