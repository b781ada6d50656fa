/*
 * Checks the HTTP client against scripted peers that answer as told and record what reached them.
 * A test first tells a peer what to answer on a path, then sends a request through Exchange, and
 * last compares the reply, or the peer's record, with what it expects. The cases cover bodies sent
 * byte for byte, failures, timeouts, requests let go and redirects. IsSameOrigin is checked alone,
 * with pairs of addresses and no peer.
 */
#include "platform/io/http.h"

#include "support/runtime_test.h"
#include "support/scripted_peer.h"

namespace snug {
namespace {

using namespace std::string_literals;
using Manner = PeerAnswer::Manner;

class HttpTest : public RuntimeTest {
protected:
    // The reply that Send gives back is filled in later, so it is read only after Frames has run.
    // Pending work is checked before that, while the request must still be under way.
    HttpReply Exchange(HttpRequest request) {
        const auto reply = HttpClient::Get().Send(std::move(request));
        EXPECT_TRUE(Runtime::HasPendingWork());
        Frames();
        return *reply;
    }

    ScriptedPeer peer;
};

TEST_F(HttpTest, PostsJsonAndFormsByteForByte) {
    peer.On("", {"fine"});
    // 2 << 20 is 2,097,152 bytes, more than a socket commonly takes in one write, so the body must
    // arrive whole though sent in parts.
    const std::string large(2 << 20, 'x');
    EXPECT_EQ(Exchange(HttpRequest::PostJson(peer.Url("/json"), large)).body, "fine");
    // The s suffix keeps the zero byte at the front, where a plain literal would end. The line
    // break and dashes resemble what separates the parts of a form, and must still count as
    // content.
    const HttpReply upload = Exchange(
        HttpRequest::PostForm(peer.Url("/form"), {{"Token", ""}, {"File", "\0\r\n--"s, "a.png"}}));
    EXPECT_EQ(upload.uploadProgress, 1);

    const PeerRequest json = peer.Requests("/json").at(0);
    EXPECT_EQ(json.body, large);
    // The matcher takes exactly these three headers in any order, so one more header sent by the
    // client fails the test.
    EXPECT_THAT(json.headers,
                testing::UnorderedElementsAre(testing::Key("Host"), testing::Key("Content-Length"),
                                              testing::Pair("Content-Type", "application/json")));
    const PeerRequest form = peer.Requests("/form").at(0);
    EXPECT_EQ(form.form.at(0).name, "Token");
    EXPECT_EQ(form.Part("File").bytes, "\0\r\n--"s);
    EXPECT_EQ(form.Part("File").fileName, "a.png");
}

TEST_F(HttpTest, EveryFailureEndsInItsOutcome) {
    peer.On("/500", {"oops", 500});
    peer.On("/short", {.body = "{\"a\":", .manner = Manner::CutShort});
    peer.On("/endless", {.body = std::string(1 << 16, ' '), .manner = Manner::Endless});
    const std::pair<std::string, HttpResult> cases[] = {
        {peer.Url("/500"), HttpResult::ProtocolError},
        {peer.Url("/short"), HttpResult::ConnectionError},
        {peer.Url("/endless"), HttpResult::DataProcessingError},
        {"http://127.0.0.1:1/", HttpResult::ConnectionError},
        {"file:///etc/hostname", HttpResult::ConnectionError},
        {"", HttpResult::ConnectionError}};
    for (const auto& [url, result] : cases) {
        const HttpReply reply = Exchange(HttpRequest::Get(url));
        EXPECT_EQ(reply.result, result) << url;
        // Both halves must be false: no case here counts as timed out, and each has an error text.
        EXPECT_FALSE(reply.timedOut || reply.error.empty()) << url;
    }
}

TEST_F(HttpTest, ASilentPeerTimesOutOrIsAbandoned) {
    peer.On("", {.manner = Manner::Silent});
    HttpClient::Get().SetTimeoutScale(0.001);
    // With the scale at 0.001 a timeout of 30 shrinks to 0.03, so the silent peer does not hold up
    // the test.
    const HttpReply reply = Exchange(HttpRequest::Get(peer.Url(), 30));
    EXPECT_EQ(reply.result, HttpResult::ConnectionError);
    EXPECT_TRUE(reply.timedOut);

    // Nobody keeps this reply, and that alone must end the request: the peer never answers, yet
    // the client is idle after the frames.
    HttpClient::Get().Send(HttpRequest::Get(peer.Url()));
    Frames();
    EXPECT_FALSE(HttpClient::Get().IsBusy());

    // Keeping the reply leaves the request under way, so here it is the restart that has to clear
    // it.
    const auto kept = HttpClient::Get().Send(HttpRequest::Get(peer.Url()));
    Restart();
    EXPECT_FALSE(Runtime::HasPendingWork());
}

// A request that carries a secret meets every kind of redirect. Only a file download follows one,
// and then only to the same scheme, host and port.
TEST_F(HttpTest, NoRedirectTakesARequestToAnotherOrigin) {
    // One peer differs from the first only in its address, the other in its port, so each part of
    // the origin is tried by itself.
    ScriptedPeer otherHost("127.0.0.2", peer.Port());
    ScriptedPeer otherPort;
    const std::string port = std::to_string(peer.Port());
    peer.On("/file", {"here"});
    peer.On("/loop", PeerAnswer::RedirectTo("/loop"));
    const std::string elsewhere[] = {otherHost.Url("/file"), otherPort.Url("/file"),
                                     "https://127.0.0.1:" + port + "/file",
                                     "http://127.0.0.2:" + port + "/file", "//127.0.0.2:" + port};
    // Each redirect gets a path of its own: 5 statuses with 2 × 2 followed or kept and 5 refused
    // make 45, from /0 to /44.
    int served = 0;
    for (const int status : {301, 302, 303, 307, 308}) {
        const auto redirected = [&](const std::string& location, HttpRedirects rule) {
            const std::string path = "/" + std::to_string(served++);
            peer.On(path, PeerAnswer::RedirectTo(location, status));
            HttpRequest request = HttpRequest::PostJson(peer.Url(path), R"({"Token":"secret"})");
            request.headers.emplace_back("Authorization", "secret");
            request.redirects = rule;
            return Exchange(std::move(request));
        };
        for (const std::string& location : {std::string("/file"), peer.Url("/file")}) {
            const HttpReply kept = redirected(location, HttpRedirects::None);
            EXPECT_EQ(kept.result, HttpResult::ProtocolError) << status;
            EXPECT_EQ(kept.status, status);
            EXPECT_THAT(kept.error, testing::HasSubstr("not followed"));
            EXPECT_EQ(redirected(location, HttpRedirects::SameOrigin).body, "here") << status;
        }
        for (const std::string& location : elsewhere) {
            const HttpReply refused = redirected(location, HttpRedirects::SameOrigin);
            EXPECT_EQ(refused.result, HttpResult::ProtocolError) << status << " " << location;
        }
    }
    HttpRequest loop = HttpRequest::Get(peer.Url("/loop"));
    loop.redirects = HttpRedirects::SameOrigin;
    EXPECT_EQ(Exchange(std::move(loop)).result, HttpResult::ProtocolError);
    // Six requests are the first one and five redirects followed, after which the client gives up
    // with ProtocolError.
    EXPECT_EQ(peer.Requests("/loop").size(), 6u);
    // The first request to reach /file came through a 301, after which many clients would send a
    // GET without the body.
    EXPECT_EQ(peer.Requests("/file").at(0).body, R"({"Token":"secret"})") << "a POST stays a POST";
    EXPECT_THAT(otherHost.Requests(), testing::IsEmpty());
    EXPECT_THAT(otherPort.Requests(), testing::IsEmpty());
}

TEST(IsSameOrigin, ComparesSchemeHostAndPort) {
    // Letter case in scheme and host does not count, and a missing port equals the scheme's own:
    // 80 for http, 443 for https.
    EXPECT_TRUE(IsSameOrigin("http://Example.org/a", "HTTP://example.org:80/b?c"));
    EXPECT_TRUE(IsSameOrigin("https://example.org/a", "https://example.org:443/"));
    EXPECT_FALSE(IsSameOrigin("https://example.org/", "http://example.org/"));
    EXPECT_FALSE(IsSameOrigin("http://example.org/", "http://example.org:8080/"));
    // The first host is a prefix of the second, so comparing only the beginning would wrongly
    // match them.
    EXPECT_FALSE(IsSameOrigin("http://example.org/", "http://example.org.evil/"));
    EXPECT_FALSE(IsSameOrigin("http://example.org/", "/relative"));
    EXPECT_FALSE(IsSameOrigin("", ""));
}

}  // namespace
}  // namespace snug
