#include "server/http_front.h"

#include <fmt/core.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace snug {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kBacklog = 1024;
constexpr size_t kReadSize = 4096;
// Besides the one that takes newcomers in.
constexpr unsigned kLoops = 8;
// After an accept fails for want of descriptors.
constexpr auto kAcceptPause = std::chrono::milliseconds(50);
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

constexpr int kHttpBadRequest = 400;
constexpr int kHttpHeaderTooLarge = 431;

using Message = http::request<http::string_body>;

std::string_view Text(beast::string_view text) {
    return {text.data(), text.size()};
}

// Only a body of a stated length that is not compressed can be bounded before it is read, and a
// request for several ranges would be answered with a copy for each.
bool IsBounded(const Message& request, bool hasLength, uint64_t length) {
    if (request.count(http::field::transfer_encoding) ||
        request.count(http::field::content_encoding) ||
        Text(request[http::field::range]).find(',') != std::string_view::npos) {
        return false;
    }
    if (request.method() == http::verb::get) {
        return length == 0;
    }
    return request.method() == http::verb::post && hasLength;
}

}  // namespace

class HttpFront::Implementation {
public:
    class Session;

    Implementation(Handler serve, HttpLimits bounds)
        : handler(std::move(serve)), limits(bounds), _loops(Loops()), _acceptor(*_loops[0]) {}

    void Listen(const std::string& host, int wantedPort);
    void Run();
    void Stop();

    // Where a session keeps its place in the list of open ones.
    using Place = std::list<std::weak_ptr<Session>>::iterator;
    Place Enter(const std::shared_ptr<Session>& session);
    void Leave(Place place);

    const Handler handler;
    const HttpLimits limits;
    // Guards the sessions' list and what each says of itself in it.
    std::mutex mutex;
    std::atomic<bool> isStopping = false;
    int port = 0;
    std::string address;

private:
    void Accept();
    // Closes the connection that has waited longest for a request, when there are too many, and
    // says whether a newcomer may have a place.
    bool MakeRoom();

    // The sessions that the loop still holds leave this list as it is destroyed, after them.
    std::list<std::weak_ptr<Session>> _sessions;
    std::condition_variable _emptied;
    std::vector<std::thread> _threads;
    using Loop = asio::io_context;
    static std::vector<std::unique_ptr<Loop>> Loops();

    // One to a thread, each serving the connections that it was given, so that no two threads
    // contend for a connection or a queue.
    std::vector<std::unique_ptr<Loop>> _loops;
    std::vector<asio::executor_work_guard<Loop::executor_type>> _work;
    size_t _nextLoop = 0;
    tcp::acceptor _acceptor;
};

// One connection, served on the one thread of its loop: it waits for a request, reads its header
// and body, serves it and writes the answer, and then waits for the next one.
class HttpFront::Implementation::Session : public std::enable_shared_from_this<Session> {
public:
    // What it is doing, for choosing which to close when connections run short or the front
    // stops. A connection that waits between requests goes first, then one whose header is still
    // coming. One whose body is coming is closed only at a stop.
    enum class Stage { Idle, Heading, Receiving, Busy };

    Session(Implementation& front, tcp::socket socket)
        : _front(front), _stream(std::move(socket)) {}
    ~Session() { _front.Leave(_place); }

    void Start() {
        _place = _front.Enter(shared_from_this());
        WaitForRequest();
    }

    // Called on any thread.
    void CloseIf(bool (*isDue)(Stage)) {
        asio::post(_stream.get_executor(), [self = shared_from_this(), isDue] {
            if (isDue(self->StageNow())) {
                self->Close();
            }
        });
    }

    // Read under the front's mutex.
    Stage stage = Stage::Idle;
    Clock::time_point since = Clock::now();

private:
    Stage StageNow() {
        const std::scoped_lock held(_front.mutex);
        return stage;
    }

    void Become(Stage next) {
        const std::scoped_lock held(_front.mutex);
        stage = next;
        since = Clock::now();
    }

    void WaitForRequest() {
        if (_front.isStopping) {
            return Close();
        }
        if (_buffer.size() > 0) {
            return ReadHeader();
        }
        Become(Stage::Idle);
        _stream.expires_after(_front.limits.idleTime);
        _stream.async_read_some(_buffer.prepare(kReadSize),
                                [self = shared_from_this()](beast::error_code failed, size_t size) {
                                    if (failed) {
                                        return self->Close();
                                    }
                                    self->_buffer.commit(size);
                                    self->ReadHeader();
                                });
    }

    // The header's time runs from its first byte, and does not start again with each byte.
    void ReadHeader() {
        Become(Stage::Heading);
        _parser.emplace();
        _parser->header_limit(static_cast<uint32_t>(_front.limits.maxHeaderBytes));
        // The declared length is weighed once the header is in.
        _parser->body_limit(boost::none);
        _stream.expires_after(_front.limits.headerTime);
        http::async_read_header(_stream, _buffer, *_parser,
                                [self = shared_from_this()](beast::error_code failed, size_t) {
                                    self->OnHeader(failed);
                                });
    }

    void OnHeader(beast::error_code failed) {
        if (failed == http::error::header_limit) {
            return Refuse(kHttpHeaderTooLarge);
        }
        if (failed == beast::error::timeout || failed == http::error::end_of_stream ||
            failed == asio::error::operation_aborted) {
            return Close();
        }
        if (failed) {
            return Refuse(kHttpBadRequest);
        }
        Become(Stage::Busy);
        const Message& request = _parser->get();
        const auto lines = static_cast<size_t>(std::distance(request.begin(), request.end()));
        if (lines > _front.limits.maxHeaderLines) {
            return Refuse(kHttpHeaderTooLarge);
        }
        const boost::optional<uint64_t> length = _parser->content_length();
        if (!IsBounded(request, length.has_value(), length.value_or(0))) {
            return Refuse(kHttpBadRequest);
        }
        if (length.value_or(0) > _front.limits.maxBodyBytes) {
            _isTooLarge = true;
            return Serve();
        }
        if (length.value_or(0) == 0 || _parser->is_done()) {
            return Serve();
        }
        if (beast::iequals(request[http::field::expect], "100-continue")) {
            Become(Stage::Busy);
            _stream.expires_after(_front.limits.replyTime);
            return asio::async_write(_stream, asio::buffer(kContinue.data(), kContinue.size()),
                                     [self = shared_from_this()](beast::error_code failed, size_t) {
                                         if (failed) {
                                             return self->Close();
                                         }
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    void ReadBody() {
        Become(Stage::Receiving);
        const uint64_t length = _parser->content_length().value_or(0);
        _stream.expires_after(_front.limits.bodyTime +
                              std::chrono::seconds(length / _front.limits.bodyBytesPerSecond));
        http::async_read(_stream, _buffer, *_parser,
                         [self = shared_from_this()](beast::error_code failed, size_t) {
                             if (failed) {
                                 return self->Close();
                             }
                             self->Serve();
                         });
    }

    // On the loop's own thread: a hop to a pool of workers and back cost the cheapest requests
    // two thirds of their speed, and the data serves one request at a time whoever asks.
    void Serve() {
        // A request may have been read whole into the buffer by a read that ended as the
        // connection was closed: it is not served, as its answer could not be written.
        if (!_stream.socket().is_open()) {
            return;
        }
        Become(Stage::Busy);
        Message& request = _parser->get();
        const std::string_view target = Text(request.target());
        Request asked{.method = std::string(Text(request.method_string())),
                      .path = std::string(target.substr(0, target.find('?'))),
                      .contentType = std::string(Text(request[http::field::content_type])),
                      .body = std::move(request.body()),
                      .isTooLarge = _isTooLarge};
        Answer answer;
        try {
            answer = _front.handler(asked);
        } catch (const std::exception&) {
            answer = {.status = 500};
        }
        Answered(std::move(answer));
    }

    void Answered(Answer answer) {
        const Message& request = _parser->get();
        ++_served;
        const bool keepsAlive = request.keep_alive() && !_isTooLarge && !_front.isStopping &&
                                _served < _front.limits.requestsToAConnection;
        Write(std::move(answer), request.version(), keepsAlive);
    }

    void Write(Answer answer, unsigned version, bool keepsAlive) {
        _reply.emplace(static_cast<http::status>(answer.status), version);
        if (!answer.contentType.empty()) {
            _reply->set(http::field::content_type, answer.contentType);
        }
        _reply->body() = std::move(answer.body);
        _reply->keep_alive(keepsAlive);
        _reply->prepare_payload();
        _stream.expires_after(_front.limits.replyTime);
        http::async_write(
            _stream, *_reply,
            [self = shared_from_this(), keepsAlive](beast::error_code failed, size_t) {
                if (failed) {
                    return self->Close();
                }
                if (!keepsAlive) {
                    return self->Linger();
                }
                self->_reply.reset();
                self->WaitForRequest();
            });
    }

    // An answer that ends a connection is followed by what the client still sends, read and
    // dropped for a while: closed at once, the connection would be reset, and the answer lost.
    void Refuse(int status) {
        Become(Stage::Busy);
        Write({.status = status}, 11, false);
    }

    void Linger() {
        Become(Stage::Idle);
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        _buffer.clear();
        _stream.expires_after(_front.limits.headerTime);
        Drain();
    }

    void Drain() {
        _stream.async_read_some(_buffer.prepare(kReadSize),
                                [self = shared_from_this()](beast::error_code failed, size_t) {
                                    if (failed) {
                                        return self->Close();
                                    }
                                    self->_buffer.clear();
                                    self->Drain();
                                });
    }

    void Close() {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        _stream.close();
    }

    Implementation& _front;
    beast::tcp_stream _stream;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::optional<http::response<http::string_body>> _reply;
    Place _place;
    size_t _served = 0;
    bool _isTooLarge = false;
};

void HttpFront::Implementation::Listen(const std::string& host, int wantedPort) {
    const auto cannot = [&] {
        return std::runtime_error(fmt::format("Cannot listen on {}:{}", host, wantedPort));
    };
    beast::error_code failed;
    const tcp::resolver::results_type endpoints =
        tcp::resolver(*_loops[0]).resolve(host, std::to_string(wantedPort), failed);
    if (failed || endpoints.empty()) {
        throw cannot();
    }
    const tcp::endpoint endpoint = endpoints.begin()->endpoint();
    _acceptor.open(endpoint.protocol(), failed);
    // A port of its own choosing is taken anew each time; with SO_REUSEADDR the system may hand
    // one port to two servers that bind at once, of which the second then cannot listen.
    if (!failed && wantedPort != 0) {
        _acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
    }
    if (!failed) {
        _acceptor.bind(endpoint, failed);
    }
    if (!failed) {
        _acceptor.listen(kBacklog, failed);
    }
    if (failed) {
        throw cannot();
    }
    port = _acceptor.local_endpoint().port();
    address = _acceptor.local_endpoint().address().to_string();
}

std::vector<std::unique_ptr<asio::io_context>> HttpFront::Implementation::Loops() {
    std::vector<std::unique_ptr<Loop>> loops;
    // The first takes newcomers in, and serves none of them.
    for (unsigned i = 0; i < 1 + kLoops; ++i) {
        loops.push_back(std::make_unique<Loop>(1));
    }
    return loops;
}

void HttpFront::Implementation::Run() {
    Accept();
    for (const std::unique_ptr<Loop>& loop : _loops) {
        _work.push_back(asio::make_work_guard(*loop));
        _threads.emplace_back([&loop = *loop] { loop.run(); });
    }
}

void HttpFront::Implementation::Accept() {
    _acceptor.async_accept(
        *_loops[1 + _nextLoop++ % (_loops.size() - 1)],
        [this](beast::error_code failed, tcp::socket socket) {
            if (failed == asio::error::operation_aborted || !_acceptor.is_open()) {
                return;
            }
            if (failed) {
                // Out of descriptors: the waiting connection is taken once one is given back.
                MakeRoom();
                auto pause = std::make_shared<asio::steady_timer>(*_loops[0], kAcceptPause);
                return pause->async_wait([this, pause](beast::error_code) { Accept(); });
            }
            socket.set_option(tcp::no_delay(true), failed);
            socket.set_option(asio::socket_base::send_buffer_size(1 << 20), failed);
            if (MakeRoom()) {
                std::make_shared<Session>(*this, std::move(socket))->Start();
            }
            Accept();
        });
}

bool HttpFront::Implementation::MakeRoom() {
    using Stage = Session::Stage;
    std::shared_ptr<Session> oldest;
    {
        const std::scoped_lock held(mutex);
        if (_sessions.size() < limits.mostConnections) {
            return true;
        }
        for (const std::weak_ptr<Session>& each : _sessions) {
            std::shared_ptr<Session> session = each.lock();
            if (!session || session->stage > Stage::Heading) {
                continue;
            }
            if (!oldest || std::pair(session->stage, session->since) <
                               std::pair(oldest->stage, oldest->since)) {
                oldest = std::move(session);
            }
        }
    }
    if (!oldest) {
        return false;
    }
    oldest->CloseIf([](Stage stage) { return stage <= Stage::Heading; });
    return true;
}

HttpFront::Implementation::Place HttpFront::Implementation::Enter(
    const std::shared_ptr<Session>& session) {
    const std::scoped_lock held(mutex);
    return _sessions.insert(_sessions.end(), session);
}

void HttpFront::Implementation::Leave(Place place) {
    const std::scoped_lock held(mutex);
    _sessions.erase(place);
    if (_sessions.empty()) {
        _emptied.notify_all();
    }
}

void HttpFront::Implementation::Stop() {
    if (isStopping.exchange(true)) {
        return;
    }
    asio::post(_acceptor.get_executor(), [this] {
        beast::error_code ignored;
        _acceptor.close(ignored);
    });
    {
        std::unique_lock held(mutex);
        for (const std::weak_ptr<Session>& each : _sessions) {
            if (const std::shared_ptr<Session> session = each.lock()) {
                session->CloseIf(
                    [](Session::Stage stage) { return stage != Session::Stage::Busy; });
            }
        }
        _emptied.wait_for(held, limits.stopTime, [&] { return _sessions.empty(); });
    }
    _work.clear();
    for (const std::unique_ptr<Loop>& loop : _loops) {
        loop->stop();
    }
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

HttpFront::HttpFront(const std::string& host, int port, Handler handler, HttpLimits limits)
    : _implementation(std::make_unique<Implementation>(std::move(handler), limits)) {
    _implementation->Listen(host, port);
    _implementation->Run();
}

HttpFront::~HttpFront() {
    Stop();
}

int HttpFront::Port() const {
    return _implementation->port;
}

std::string HttpFront::Address() const {
    return _implementation->address;
}

void HttpFront::Stop() {
    _implementation->Stop();
}

}  // namespace snug
