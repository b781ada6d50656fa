/*
 * Runs HTTP requests side by side on one curl multi handle, without a thread of its own. `Send`
 * wraps a request in a `Transfer` and hands out the reply that the two then share; `Poll` lets
 * curl work, passes each finished transfer to `Finish`, and drops those that are done or that
 * nobody waits for. A redirect that may be followed puts the same transfer back in the multi
 * handle, so its reply stays in progress. Replies are filled in only during `Poll`, on the
 * caller's thread.
 */
#include "platform/io/http.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <mutex>
#include <optional>

#include "platform/core/late_library.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr size_t kMaxReplyBytes = 32 << 20;
constexpr long kMaxRedirects = 5;
constexpr long kSilenceSeconds = 120;
constexpr int kFirstRedirectStatus = 300;
constexpr int kFirstErrorStatus = 400;
constexpr int kSeeOther = 303;
constexpr int kBlockingPollMilliseconds = 50;

// libcurl's calls, spelled as it spells them without its prefix. The library is opened and set up
// for the first of them, or ahead.
// clang-format off
#define SNUG_CURL_CALLS(X, P) \
    X(P, easy_cleanup) X(P, easy_getinfo) X(P, easy_init) X(P, easy_setopt) X(P, easy_strerror) \
    X(P, free) X(P, global_init) X(P, mime_addpart) X(P, mime_data) X(P, mime_filename) \
    X(P, mime_free) X(P, mime_init) X(P, mime_name) X(P, mime_type) X(P, multi_add_handle) \
    X(P, multi_cleanup) X(P, multi_info_read) X(P, multi_init) X(P, multi_perform) \
    X(P, multi_poll) X(P, multi_remove_handle) X(P, slist_append) X(P, slist_free_all) X(P, url) \
    X(P, url_cleanup) X(P, url_get) X(P, url_set)
// clang-format on
SNUG_LATE_CALLS(CurlCalls, SNUG_CURL_CALLS, curl_);

// The static is set up by the first caller while other threads wait for it. If that throws, it
// stays unset and the next call tries again.
const CurlCalls& Curl() {
    static const CurlCalls calls = [] {
        const CurlCalls found{LateLibrary("libcurl.so.4")};
        // Once for the run, before any other call.
        found.global_init(CURL_GLOBAL_DEFAULT);
        return found;
    }();
    return calls;
}

// The kind that `HttpClient::Get` gives. A plain `HttpClient` moves only when its owner calls
// `Poll` or `SendAndWait`.
class PolledHttpClient : public HttpClient {
public:
    PolledHttpClient() {
        Runtime::Subscribe(Phase::Poll, [this] { Poll(); });
    }
};

bool IsLoopback(std::string_view url) {
    return url.starts_with("http://127.0.0.1") || url.starts_with("http://localhost");
}

// Takes in 300 to 399, so a 304 counts too and ends as a `ProtocolError`.
bool IsRedirect(int status) {
    return status >= kFirstRedirectStatus && status < kFirstErrorStatus;
}

// The scheme, host and port, with the scheme's own port where none is written; none for an
// address that curl cannot read.
std::optional<std::string> OriginKeyOf(std::string_view url) {
    CURLU* parsed = Curl().url();
    bool isRead = Curl().url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK;
    std::string key;
    // An http address on the host `Foo` without a port gives `http foo 80 `. After the first
    // failure the rest is skipped, and `value` stays null, which curl's `free` accepts.
    for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* value = nullptr;
        isRead = isRead && Curl().url_get(parsed, part, &value, CURLU_DEFAULT_PORT) == CURLUE_OK;
        if (isRead) {
            key += value;
            key += ' ';
        }
        Curl().free(value);
    }
    Curl().url_cleanup(parsed);
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    return isRead ? std::optional(key) : std::nullopt;
}

// `CURLE_WRITE_ERROR` is what curl reports when `Receive` refuses bytes, so a body that is too
// large lands in the first case.
HttpResult ResultOf(CURLcode code, int status) {
    if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
        return HttpResult::DataProcessingError;
    }
    if (code != CURLE_OK) {
        return HttpResult::ConnectionError;
    }
    return IsRedirect(status) || status >= kFirstErrorStatus ? HttpResult::ProtocolError
                                                             : HttpResult::Success;
}

}  // namespace

// One request in flight.
class HttpClient::Transfer {
public:
    // `_request` must stay unchanged while the transfer lives, as curl reads the posted body
    // straight from it.
    Transfer(CURLM* multi, HttpRequest request, double timeoutScale)
        : _multi(multi), _request(std::move(request)) {
        Set(CURLOPT_URL, _request.url.c_str());
        // `Poll` gets from curl's handle back to this object by this pointer, so the object must
        // not move; the client holds it by `unique_ptr` for that.
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, by the request's rule, never by curl.
        Set(CURLOPT_FOLLOWLOCATION, 0L);
        // Curl takes 0 as no limit, which is what a time-out of 0 means here. Rounding up keeps a
        // short one from becoming 0: 5 seconds at a scale of 0.0001 are 0.5 ms, and give 1.
        Set(CURLOPT_TIMEOUT_MS,
            std::lround(std::ceil(_request.timeoutSeconds * timeoutScale * 1e3)));
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        // A time-out above 120 seconds raises the allowed silence with it: with 300, a peer may be
        // silent for 300 seconds, not cut off at 120.
        Set(CURLOPT_LOW_SPEED_TIME, std::max<long>(kSilenceSeconds, _request.timeoutSeconds));
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        Set(CURLOPT_WRITEDATA, reply.get());
        if (IsLoopback(_request.url)) {
            Set(CURLOPT_PROXY, "");
        }
        SetHeaders();
        SetBody();
        Curl().multi_add_handle(_multi, _easy);
    }

    // Also ends a request that is still under way. The handle leaves the multi handle before it is
    // freed, and the form and headers go last, since the handle refers to them.
    ~Transfer() {
        Curl().multi_remove_handle(_multi, _easy);
        Curl().easy_cleanup(_easy);
        Curl().mime_free(_form);
        Curl().slist_free_all(_headers);
    }

    void NoteProgress() {
        const auto total = Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_UPLOAD_T);
        // The total is not positive when there is no body or its size is unknown; the progress
        // then keeps its value.
        if (total > 0) {
            reply->uploadProgress = float(Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T)) / float(total);
        }
    }

    // Setting `result` is what makes the reply done. When a redirect is followed it is left alone,
    // so that `Poll` keeps the transfer.
    void Finish(CURLcode code) {
        if (FollowRedirect(code)) {
            return;
        }
        reply->status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
        reply->result = ResultOf(code, reply->status);
        reply->timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (code != CURLE_OK) {
            reply->error = Curl().easy_strerror(code);
            // Half a body is never handed out. With an error status the body is whole and stays,
            // for the caller to read.
            reply->body.clear();
        } else if (IsRedirect(reply->status)) {
            reply->error =
                fmt::format("HTTP status {}: a redirect that is not followed", reply->status);
        } else if (!reply->Succeeded()) {
            reply->error = "HTTP status " + std::to_string(reply->status);
        }
    }

    const std::shared_ptr<HttpReply> reply = std::make_shared<HttpReply>();

private:
    static size_t Receive(char* bytes, size_t, size_t size, void* target) {
        std::string& body = static_cast<HttpReply*>(target)->body;
        // Exactly 32 MiB still pass. Returning fewer bytes than were given makes curl stop the
        // transfer.
        if (body.size() + size > kMaxReplyBytes) {
            return 0;
        }
        body.append(bytes, size);
        return size;
    }

    // Starts the request again at the redirect's address, when its rule allows that.
    bool FollowRedirect(CURLcode code) {
        const auto status = Info<long>(CURLINFO_RESPONSE_CODE);
        if (code != CURLE_OK || !IsRedirect(static_cast<int>(status)) ||
            _request.redirects != HttpRedirects::SameOrigin || _redirectsLeft == 0) {
            return false;
        }
        // With its own following turned off, curl gives here the full address it would have gone
        // to, or null when the reply names none. Each hop is compared with the one before, so all
        // of them share the first one's origin.
        const char* location = Info<char*>(CURLINFO_REDIRECT_URL);
        if (!location || !IsSameOrigin(Info<char*>(CURLINFO_EFFECTIVE_URL), location)) {
            return false;
        }
        --_redirectsLeft;
        // `location` points to memory that the handle owns, so it is copied before the handle is
        // changed.
        const std::string next = location;
        // Curl refuses to add a handle that is still in a multi handle, so it is taken out and put
        // in again to start anew.
        Curl().multi_remove_handle(_multi, _easy);
        Set(CURLOPT_URL, next.c_str());
        // A 303 asks for a GET at the new address. After any other redirect the request goes out
        // as before, so a POST is posted again with its body.
        if (status == kSeeOther) {
            Set(CURLOPT_HTTPGET, 1L);
        }
        reply->body.clear();
        Curl().multi_add_handle(_multi, _easy);
        return true;
    }

    // Curl's call is variadic and converts nothing: an option that wants a `long` must get one,
    // hence `1L` and the `long` constants.
    template <class Value>
    void Set(CURLoption option, Value value) {
        Curl().easy_setopt(_easy, option, value);
    }

    // `Value` must be the very type that curl writes for `what`, as it writes through the bare
    // pointer. Where curl writes nothing, the result is 0 or null.
    template <class Value>
    Value Info(CURLINFO what) const {
        Value value = 0;
        Curl().easy_getinfo(_easy, what, &value);
        return value;
    }

    void SetHeaders() {
        // Headers without a value are the ones that curl would add by itself.
        _headers = Curl().slist_append(Curl().slist_append(nullptr, "Expect:"), "Accept:");
        for (const auto& [name, value] : _request.headers) {
            _headers = Curl().slist_append(_headers, (name + ": " + value).c_str());
        }
        Set(CURLOPT_HTTPHEADER, _headers);
    }

    // A form wins over `body`, which is then not sent.
    void SetBody() {
        if (!_request.form.empty()) {
            _form = Curl().mime_init(_easy);
            for (const HttpFormPart& section : _request.form) {
                AddToForm(section);
            }
            Set(CURLOPT_MIMEPOST, _form);
        } else if (_request.isPost) {
            // The size is given because the body may hold zero bytes, where curl would otherwise
            // stop.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
            Set(CURLOPT_POSTFIELDS, _request.body.data());
        }
    }

    void AddToForm(const HttpFormPart& section) {
        curl_mimepart* part = Curl().mime_addpart(_form);
        Curl().mime_name(part, section.name.c_str());
        Curl().mime_data(part, section.bytes.data(), section.bytes.size());
        if (!section.fileName.empty()) {
            Curl().mime_filename(part, section.fileName.c_str());
        }
        if (!section.contentType.empty()) {
            Curl().mime_type(part, section.contentType.c_str());
        }
    }

    CURLM* _multi;
    HttpRequest _request;
    CURL* _easy = Curl().easy_init();
    curl_slist* _headers = nullptr;
    curl_mime* _form = nullptr;
    long _redirectsLeft = kMaxRedirects;
    PendingWork _inFlight;
};

// The names stand in the order of the enum's values, which index them.
const char* HttpResultName(HttpResult result) {
    constexpr const char* kNames[] = {"InProgress", "Success", "ConnectionError", "ProtocolError",
                                      "DataProcessingError"};
    return kNames[static_cast<int>(result)];
}

bool IsSameOrigin(std::string_view from, std::string_view to) {
    const std::optional<std::string> origin = OriginKeyOf(from);
    // Without the first test, two addresses that cannot be read would count as the same origin.
    return origin && origin == OriginKeyOf(to);
}

HttpRequest HttpRequest::Get(std::string url, int timeoutSeconds) {
    return {.url = std::move(url), .timeoutSeconds = timeoutSeconds};
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json, int timeoutSeconds) {
    return {.url = std::move(url),
            .isPost = true,
            .headers = {{"Content-Type", "application/json"}},
            .body = std::move(json),
            .timeoutSeconds = timeoutSeconds};
}

HttpRequest HttpRequest::PostForm(std::string url, std::vector<HttpFormPart> form,
                                  int timeoutSeconds) {
    return {.url = std::move(url),
            .isPost = true,
            .form = std::move(form),
            .timeoutSeconds = timeoutSeconds};
}

HttpClient& HttpClient::Get() {
    return Runtime::Service<PolledHttpClient>();
}

void HttpClient::OpenLibraryAhead() {
    Curl();
}

HttpClient::HttpClient() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A peer that hangs up in the middle of a TLS write must not end the game.
        std::signal(SIGPIPE, SIG_IGN);
    });
    _multi = Curl().multi_init();
}

HttpClient::~HttpClient() {
    // The transfers take themselves out of `_multi` as they go, so they must go before it does.
    // Left to the member's own destructor, they would go after it.
    _transfers.clear();
    Curl().multi_cleanup(_multi);
}

// Nothing goes out before the next `Poll`.
std::shared_ptr<const HttpReply> HttpClient::Send(HttpRequest request) {
    _transfers.push_back(std::make_unique<Transfer>(_multi, std::move(request), _timeoutScale));
    return _transfers.back()->reply;
}

HttpReply HttpClient::SendAndWait(HttpRequest request) {
    // This pointer keeps `Poll` from dropping the request as abandoned. Other requests move on
    // during the wait as well.
    const std::shared_ptr<const HttpReply> reply = Send(std::move(request));
    while (!reply->IsDone()) {
        Poll(kBlockingPollMilliseconds);
    }
    return *reply;
}

void HttpClient::Poll(int waitMilliseconds) {
    if (_transfers.empty()) {
        return;
    }
    int count = 0;
    if (waitMilliseconds > 0) {
        Curl().multi_poll(_multi, nullptr, 0, waitMilliseconds, nullptr);
    }
    Curl().multi_perform(_multi, &count);
    while (const CURLMsg* message = Curl().multi_info_read(_multi, &count)) {
        char* transfer = nullptr;
        Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value, since following a redirect removes the handle and with it
        // curl's message.
        reinterpret_cast<Transfer*>(transfer)->Finish(message->data.result);
    }
    for (const auto& transfer : _transfers) {
        transfer->NoteProgress();
    }
    // A count of 1 means that only the transfer itself still holds the reply. Erasing waits until
    // curl's messages are read, as they name handles that the transfers own.
    std::erase_if(_transfers, [](const auto& transfer) {
        return transfer->reply->IsDone() || transfer->reply.use_count() == 1;
    });
}

bool HttpClient::IsBusy() const {
    return !_transfers.empty();
}

}  // namespace snug
