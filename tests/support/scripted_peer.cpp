/*
 * Runs an HTTP server on a thread of its own and answers each request from the scripts a test has
 * set. A request is turned into a `PeerRequest`, matched by the end of its path, answered by the
 * script and recorded. Scripts and records are shared between the server's threads and the test
 * under one mutex. The bodies are sent after that mutex is released, so a slow answer does not
 * hold up the others.
 */
#include "support/scripted_peer.h"

#include <httplib.h>

#include <mutex>
#include <thread>

namespace snug {
namespace {

// A silent or endless answer keeps a thread until its client leaves, so several are needed to go
// on serving meanwhile.
constexpr size_t kThreads = 8;

bool Fits(const PeerRequest& request, std::string_view pathEnding) {
    // Without a query, `find` gives npos and the whole path is compared. "/v1/login?x=1" fits
    // "login" but not "x=1".
    return std::string_view(request.path).substr(0, request.path.find('?')).ends_with(pathEnding);
}

PeerRequest Receive(const httplib::Request& from, const httplib::ContentReader* reader) {
    PeerRequest request{from.method, from.target, {from.headers.begin(), from.headers.end()}};
    // httplib adds these to the headers itself; the client did not send them.
    for (const char* ownNote : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) {
        request.headers.erase(ownNote);
    }
    // Points to where the next bytes belong: the body, or the section begun last. Each new section
    // sets it again, which also keeps it valid when `form` grows and moves its elements.
    std::string* target = &request.body;
    const auto append = [&](const char* bytes, size_t size) {
        target->append(bytes, size);
        return true;
    };
    const auto beginPart = [&](const httplib::MultipartFormData& part) {
        request.form.push_back({part.name, "", part.filename, part.content_type});
        target = &request.form.back().bytes;
        return true;
    };
    if (reader) {
        from.is_multipart_form_data() ? (*reader)(beginPart, append) : (*reader)(append);
    }
    return request;
}

}  // namespace

struct ScriptedPeer::State {
    void Answer(PeerRequest request, httplib::Response& response) {
        // Held while the script runs, which is why scripts run one at a time. A script must not
        // call `On` or `Requests` on its own peer, as they take the same mutex.
        std::unique_lock held(mutex);
        PeerAnswer answer{.status = 404};
        // Searched from the back, so a later script overrides an earlier one that also fits.
        const auto script = std::find_if(scripts.rbegin(), scripts.rend(),
                                         [&](const auto& one) { return Fits(request, one.first); });
        if (script != scripts.rend()) {
            answer = script->second(request);
        }
        // Recorded before the response goes out, so a client that has its answer is sure to find
        // its request here. Moved only now, as the script needed it.
        requests.push_back(std::move(request));

        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            response.set_header(name, value);
        }
        // Copies the body, because `answer` is gone by the time the server calls this.
        const auto write = [body = answer.body](httplib::DataSink& sink) {
            return sink.write(body.data(), body.size());
        };
        switch (answer.manner) {
            case PeerAnswer::Manner::Whole:
                return response.set_content(answer.body, "application/json");
            case PeerAnswer::Manner::CutShort:
                // For a body of 2 bytes the header promises 3. The provider then returns false,
                // which makes the server drop the connection.
                return response.set_content_provider(
                    answer.body.size() + 1, "application/json",
                    [write](size_t, size_t, httplib::DataSink& sink) {
                        return write(sink) && false;
                    });
            case PeerAnswer::Manner::Silent:
                // Nothing after the headers. Unlike a sleeping handler, this sees the client leave.
                return response.set_chunked_content_provider(
                    "application/json", [](size_t, httplib::DataSink& sink) {
                        // A short sleep between looks at the connection; the answer ends when the
                        // client is no longer there.
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        return sink.is_writable();
                    });
            case PeerAnswer::Manner::Endless:
                return response.set_chunked_content_provider(
                    "application/json",
                    [write](size_t, httplib::DataSink& sink) { return write(sink); });
        }
    }

    httplib::Server server;
    std::string address;
    int port = 0;
    std::thread listener;
    std::mutex mutex;
    std::vector<std::pair<std::string, Script>> scripts;
    std::vector<PeerRequest> requests;
};

const HttpFormPart& PeerRequest::Part(std::string_view name) const {
    // When no name matches, the index equals the size of `form`, and `at` throws.
    return form.at(std::ranges::find(form, name, &HttpFormPart::name) - form.begin());
}

PeerAnswer PeerAnswer::RedirectTo(std::string url, int status) {
    return {.body = R"({"status":0,"data":{}})",
            .status = status,
            .headers = {{"Location", std::move(url)}}};
}

ScriptedPeer::ScriptedPeer(std::string address, int port) : _state(std::make_unique<State>()) {
    httplib::Server& server = _state->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // One request to a connection. The empty function replaces httplib's own socket options, which
    // let a port be reused, so that a port in use is refused.
    server.set_tcp_nodelay(true).set_keep_alive_max_count(1).set_socket_options([](socket_t) {});
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        _state->Answer(Receive(request, nullptr), response);
    });
    // Takes the body through a reader, so that `Receive` can keep the sections of a form in their
    // order.
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
        _state->Answer(Receive(request, &reader), response);
    });
    _state->address = std::move(address);
    _state->port = port;
    if (port == 0) {
        _state->port = server.bind_to_any_port(_state->address);
    } else if (!server.bind_to_port(_state->address, port)) {
        _state->port = -1;
    }
    // Both ways of binding report failure as a negative port. Throwing here is possible because
    // the listener thread has not started.
    if (_state->port < 0) {
        throw std::runtime_error("No loopback port is free on " + _state->address);
    }
    _state->listener = std::thread([&server] { server.listen_after_bind(); });
    // `stop` has no effect on a server that is not yet running, and the join in the destructor
    // would then wait forever.
    while (!server.is_running()) {
        std::this_thread::yield();
    }
}

ScriptedPeer::~ScriptedPeer() {
    // The thread uses the server inside `_state`, so it must have ended before the state is
    // destroyed.
    _state->server.stop();
    _state->listener.join();
}

int ScriptedPeer::Port() const {
    return _state->port;
}

std::string ScriptedPeer::Url(std::string_view path) const {
    return "http://" + _state->address + ":" + std::to_string(_state->port) + std::string(path);
}

void ScriptedPeer::On(std::string pathEnding, Script script) {
    const std::scoped_lock held(_state->mutex);
    _state->scripts.emplace_back(std::move(pathEnding), std::move(script));
}

void ScriptedPeer::On(std::string pathEnding, PeerAnswer answer) {
    On(std::move(pathEnding), [answer](const PeerRequest&) { return answer; });
}

std::vector<PeerRequest> ScriptedPeer::Requests(std::string_view pathEnding) const {
    const std::scoped_lock held(_state->mutex);
    // A copy, so later requests do not change what the test is looking at.
    std::vector<PeerRequest> requests = _state->requests;
    std::erase_if(requests, [&](const PeerRequest& request) { return !Fits(request, pathEnding); });
    return requests;
}

}  // namespace snug
