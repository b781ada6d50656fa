#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace snug {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: bad address, refused, cut short, timed out, or TLS failed
    ProtocolError,        // an HTTP status of 400 or more, or a redirect that is not followed
    DataProcessingError,  // the body is too large or cannot be decoded
};

const char* HttpResultName(HttpResult result);

// One section of a multipart form; a file name makes it a file.
struct HttpFormPart {
    std::string name;
    std::string bytes;
    std::string fileName = {};
    std::string contentType = {};
};

// Which redirects a request follows. What a request carries (a token in its body, a session in
// its headers) must reach only the host that its caller named, so by default none is followed: a
// redirect ends the request as a ProtocolError. Where a file may have moved, `SameOrigin` follows
// up to five to the same scheme, host and port, and no further.
enum class HttpRedirects { None, SameOrigin };

struct HttpRequest {
    static HttpRequest Get(std::string url, int timeoutSeconds = 0);
    static HttpRequest PostJson(std::string url, std::string json, int timeoutSeconds = 0);
    static HttpRequest PostForm(std::string url, std::vector<HttpFormPart> form,
                                int timeoutSeconds = 0);

    std::string url;
    bool isPost = false;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<HttpFormPart> form;
    // In real time. With 0, only a peer that stays silent for minutes is given up.
    int timeoutSeconds = 0;
    HttpRedirects redirects = HttpRedirects::None;
};

// Whether both addresses have the same scheme, host and port, a missing port being the scheme's.
bool IsSameOrigin(std::string_view from, std::string_view to);

// The outcome of a request, filled in between frames:
//   const auto reply = HttpClient::Get().Send(HttpRequest::Get(url));
//   while (!reply->IsDone()) { co_await NextFrame{}; }
struct HttpReply {
    bool IsDone() const { return result != HttpResult::InProgress; }
    bool Succeeded() const { return result == HttpResult::Success; }

    HttpResult result = HttpResult::InProgress;
    int status = 0;
    bool timedOut = false;
    std::string body;
    std::string error;
    // The share of the request's body that has gone out, from 0 to 1.
    float uploadProgress = 0;
};

// HTTP and verified HTTPS that never block a frame. Main thread only.
class HttpClient {
public:
    // This run's client: polled every frame, and holding a simulated clock while it is busy.
    static HttpClient& Get();
    // Opens and sets up the HTTP library, which the first client would otherwise do in its frame.
    // For any thread; a client made meanwhile waits for it. Throws where it cannot.
    static void OpenLibraryAhead();

    HttpClient();
    ~HttpClient();

    // Dropping the last pointer to the reply abandons the request.
    std::shared_ptr<const HttpReply> Send(HttpRequest request);
    // Blocks until the reply is done.
    HttpReply SendAndWait(HttpRequest request);

    // Moves the requests on, waiting up to that long for the network.
    void Poll(int waitMilliseconds = 0);
    bool IsBusy() const;

    // For tests: with 0.01, later requests give up after a hundredth of their time-out.
    void SetTimeoutScale(double scale) { _timeoutScale = scale; }

private:
    class Transfer;

    void* _multi;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    double _timeoutScale = 1;
};

}  // namespace snug
