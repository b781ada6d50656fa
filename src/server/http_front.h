#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace snug {

// What one connection may take of the front, so that no client can hold what the others need.
struct HttpLimits {
    using Milliseconds = std::chrono::milliseconds;

    // From the first byte of a request to the end of its header, however slowly it comes.
    Milliseconds headerTime{10'000};
    // For a kept-alive connection to begin its next request.
    Milliseconds idleTime{30'000};
    // For a body: this, and a second more for each `bodyBytesPerSecond` that it declares.
    Milliseconds bodyTime{10'000};
    size_t bodyBytesPerSecond = 256 << 10;
    // For a reply to be taken by its client.
    Milliseconds replyTime{30'000};
    // A header past either is answered with 431.
    size_t maxHeaderBytes = 16 << 10;
    size_t maxHeaderLines = 64;
    size_t maxBodyBytes = 8 << 20;
    // Open at once; a newcomer past it closes the connection that has waited longest for its
    // next request, and is refused only while every one is being served.
    size_t mostConnections = 8192;
    size_t requestsToAConnection = 1000;
    // For the requests being served to be answered at a stop.
    Milliseconds stopTime{3'000};
};

// The HTTP/1.1 front of the development backend: an event loop that holds every connection
// without a thread of its own and serves the ready requests on a few threads. A connection's
// requests are served one after another, in the order they came, pipelined or not. Only a body
// of a stated length that is not compressed is taken. It answers from its construction until
// `Stop`, calling the handler on any of its threads, several at once.
class HttpFront {
public:
    struct Request {
        std::string method;
        // Without the query.
        std::string path;
        std::string contentType;
        std::string body;
        // The declared body was larger than the limit, and was not read.
        bool isTooLarge = false;
    };

    struct Answer {
        int status = 200;
        std::string contentType;
        std::string body;
    };

    using Handler = std::function<Answer(const Request&)>;

    // Port 0 takes a free one. Throws one clear line when it cannot listen.
    HttpFront(const std::string& host, int port, Handler handler, HttpLimits limits = {});
    ~HttpFront();

    int Port() const;
    // The address that it listens on, as text ("127.0.0.1", "::1", "0.0.0.0", ...).
    std::string Address() const;

    // Takes no more requests and closes the connections that wait for one; answers those being
    // served, and returns once they are answered, or after `stopTime` at the most.
    void Stop();

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};

}  // namespace snug
