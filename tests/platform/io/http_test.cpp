#include "platform/io/http.h"

#include "support/runtime_test.h"
#include "support/scripted_peer.h"

namespace snug {
namespace {

using namespace std::string_literals;
using Manner = PeerAnswer::Manner;

class HttpTest : public RuntimeTest {
protected:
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
    const std::string large(2 << 20, 'x');
    EXPECT_EQ(Exchange(HttpRequest::PostJson(peer.Url("/json"), large)).body, "fine");
    const HttpReply upload = Exchange(
        HttpRequest::PostForm(peer.Url("/form"), {{"Token", ""}, {"File", "\0\r\n--"s, "a.png"}}));
    EXPECT_EQ(upload.uploadProgress, 1);

    const PeerRequest json = peer.Requests("/json").at(0);
    EXPECT_EQ(json.body, large);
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
        EXPECT_FALSE(reply.timedOut || reply.error.empty()) << url;
    }
}

TEST_F(HttpTest, ASilentPeerTimesOutOrIsAbandoned) {
    peer.On("", {.manner = Manner::Silent});
    HttpClient::Get().SetTimeoutScale(0.001);
    const HttpReply reply = Exchange(HttpRequest::Get(peer.Url(), 30));
    EXPECT_EQ(reply.result, HttpResult::ConnectionError);
    EXPECT_TRUE(reply.timedOut);

    HttpClient::Get().Send(HttpRequest::Get(peer.Url()));
    Frames();
    EXPECT_FALSE(HttpClient::Get().IsBusy());

    const auto kept = HttpClient::Get().Send(HttpRequest::Get(peer.Url()));
    Restart();
    EXPECT_FALSE(Runtime::HasPendingWork());
}

}  // namespace
}  // namespace snug
