/*
 * Runs the engine's request code against a scripted HTTP peer and checks both what goes out and
 * how each reply comes back. A fixture test starts the engine, usually logged in, scripts the
 * peer's answer for a path, calls the send helper and then lets frames or ticks pass so that
 * replies and queued callbacks are delivered. The callbacks write into one string, which the tests
 * compare with an exact text. The last test needs neither engine nor peer and checks a counter
 * alone.
 */
#include <thread>

#include "backend/api/api_utils.h"
#include "backend/records/account_records.h"
#include "platform/io/device.h"
#include "support/engine_test.h"

namespace snug {
namespace {

using namespace std::string_literals;
using testing::MatchesRegex;
using testing::StartsWith;

// Because every callback appends to the same string, an exact comparison shows which callback ran,
// how often and in what order: a second timeout would read "timeouttimeout" and fail.
class TransportTest : public ScriptedEngineTest {
protected:
    void Send(const std::string& operation = "Probe", bool isQueued = true) {
        engine->SendApi<UploadFileResponse>(
            operation, BaseRequest(),
            [this](const UploadFileResponse& reply) {
                outcomes += "ok(" + reply.UploadedURL + ")";
            },
            [this](int status, const UploadFileResponse* reply) {
                // The reply pointer can be null on an error. Status 7 with an empty data object
                // gives "error(7, data)", while the same status without data gives "error(-1)".
                outcomes += fmt::format("error({}{})", status, reply ? ", data" : "");
            },
            [this] { outcomes += "timeout"; }, isQueued);
    }

    std::string outcomes;
};

TEST_F(TransportTest, ARequestCarriesTheHeaderAndTheLastReplysCache) {
    StartEngine([] { Device::Get().systemLanguage = "Spanish"; });
    ASSERT_TRUE(LogIn());
    Play(7);
    peer.On("/Probe", PeerAnswer{R"({"data":{},"cache":{"cache_timestamp":77}})"});
    Send();
    // The first reply has to be handled before the second Send, which must carry that reply's
    // cache_timestamp of 77.
    Frames();
    Send();
    Frames();

    const PeerRequest first = peer.Requests("/Probe").at(0);
    const std::string guid = Sent("/Probe")[0]["GUID"].AsString();
    EXPECT_EQ(first.method + " " + first.path, "POST /api/snuggery/Probe");
    EXPECT_EQ(first.headers.at("Content-Type"), "application/json");
    // Compared as one text, so the order of the fields counts too. The GUID differs from request
    // to request and is therefore taken from the request itself.
    EXPECT_THAT(first.body,
                StartsWith(R"({"ApiVersion":"1.0","ApiKey":"ec78d218","UUID":"F1YVG1ARAF4=",)"
                           R"("DeviceOS":"Android","AppVersion":"1.0","GUID":")" +
                           guid +
                           R"(","Token":"session-42","UserId":"RwE=","SystemLanguage":"Spanish",)"
                           R"("ApiCache":{"tarn_core_application_event_counters":[],)"));
    EXPECT_THAT(guid, MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    EXPECT_NE(Sent("/Probe")[1]["GUID"].AsString(), guid);
    EXPECT_EQ(Sent("/Probe")[1]["ApiCache"]["cache_timestamp"].AsInt(), 77);
}

TEST_F(TransportTest, AnyReplyEndsInExactlyOneOutcomeAndLeavesTheUserAlone) {
    using enum PeerAnswer::Manner;
    // Replies that cannot be read end as error(-1), but a failure of the transport, including a
    // 500 with a well-formed body, ends as a timeout. Status 4 calls none of the three callbacks
    // and shows only in the engine's TokenInvalid call.
    const std::pair<PeerAnswer, std::string> cases[] = {
        {{R"({"status":0,"data":{"UploadedURL":"u"}})"}, "ok(u)"},
        {{R"({"status":0,"data":null})"}, "error(-1)"},
        {{R"({"status":7,"data":{}})"}, "error(7, data)"},
        {{R"({"status":7})"}, "error(-1)"},
        {{R"({"status":10})"}, "ok()"},
        {{R"({"status":4,"data":{}})"}, "session"},
        {{""}, "error(-1)"},
        {{R"({"status":0,"data":{"Token":"session-42)"}, "error(-1)"},
        {{"<html>"}, "error(-1)"},
        {{"[]"}, "error(-1)"},
        {{R"({"status":"fine","data":{}})"}, "error(-1)"},
        {{R"({"status":0,"data":[1]})"}, "error(-1)"},
        {{std::string(100'000, '[')}, "error(-1)"},
        {{"{\"data\":{\"UploadedURL\":\"\xff\xfe\"}}"}, "error(-1)"},
        {{R"({"data":{}})", 500}, "timeout"},
        {{R"({"data":{}})", 200, CutShort}, "timeout"},
        {{"", 200, Silent}, "timeout"},
        {{" ", 200, Endless}, "timeout"},
    };
    AllowErrors("Probe: ");
    StartLoggedIn();
    const std::string user = engine->GetUser()->ToJson();
    for (const auto& [answer, expected] : cases) {
        SCOPED_TRACE(answer.body.substr(0, 50));
        // Cases that should time out get a hundredth of the usual limit, so the silent and endless
        // answers end soon. The others keep the full limit, so that a slow machine does not turn
        // them into timeouts.
        HttpClient::Get().SetTimeoutScale(expected == "timeout" ? 0.01 : 1);
        outcomes.clear();
        peer.On("/Probe", answer);
        Send();
        Play(2 * kTick);
        // Reading the count also resets it, so one case cannot leak into the next. Two calls would
        // add nothing and fail the comparison.
        if (std::exchange(engine->calls["TokenInvalid"], 0) == 1) {
            outcomes += "session";
        }
        EXPECT_EQ(outcomes, expected);
    }
    EXPECT_TRUE(WasLogged("Probe: Timeout: "));
    EXPECT_EQ(engine->GetUser()->ToJson(), user);
}

TEST_F(TransportTest, TheSessionFollowsNoRedirect) {
    // Same port on another loopback address, so only the host differs.
    ScriptedPeer otherHost("127.0.0.2", peer.Port());
    otherHost.On("", PeerAnswer{R"({"status":0,"data":{"UploadedURL":"stolen"}})"});
    AllowErrors("Probe: ");
    StartLoggedIn();
    for (const int status : {301, 302, 303, 307, 308}) {
        // Each status is tried with an absolute location on the other host and a relative one on
        // the same host. 307 and 308 ask a client to repeat the POST with its body, which holds
        // the session token.
        for (const std::string& location : {otherHost.Url("/api/snuggery/Probe"), "/elsewhere"s}) {
            outcomes.clear();
            peer.On("/Probe", PeerAnswer::RedirectTo(location, status));
            Send();
            Play(2 * kTick);
            EXPECT_EQ(outcomes, "timeout") << status << " " << location;
        }
    }
    // The outcome alone would not show whether a redirect had been followed, so both targets must
    // also have received nothing.
    EXPECT_THAT(otherHost.Requests(), testing::IsEmpty());
    EXPECT_THAT(peer.Requests("/elsewhere"), testing::IsEmpty());
}

TEST_F(TransportTest, NothingIsSentBeforeLoginOrWithoutANetwork) {
    StartEngine();
    Send("GetUserProfile");
    // No frame has run yet: the refusal comes from within Send itself.
    EXPECT_EQ(outcomes, "error(-100)");
    Send("SendUserEventList", false);
    Frames();
    EXPECT_EQ(outcomes, "error(-100)ok()");
    Device::Get().isNetworkReachable = false;
    Send("Login");
    EXPECT_EQ(outcomes, "error(-100)ok()timeout");
    // The one request is SendUserEventList; neither the refused profile request nor the offline
    // login reached the peer.
    EXPECT_EQ(peer.Requests().size(), 1u);
}

TEST_F(TransportTest, QueuedCallbacksWaitForATickThenRunInOrderOneAFrame) {
    StartLoggedIn();
    ExpectError("broken callback");
    std::vector<uint64_t> frames;
    // Queued from another thread, and joined before any frame runs, so all four tasks are waiting
    // in a known order.
    std::thread([&] {
        TarnEngine::EnqueueCallbackTask([&] { frames.push_back(Time::FrameCount()); });
        TarnEngine::EnqueueCallbackTask([] { throw std::runtime_error("broken callback"); });
        TarnEngine::EnqueueCallbackTask(ApiAction());
        TarnEngine::EnqueueCallbackTask([&] { frames.push_back(Time::FrameCount()); });
    }).join();
    Frames();
    EXPECT_TRUE(frames.empty());
    // With game time stopped, the tick must still come.
    Time::SetScale(0);
    Play(kTick);
    ASSERT_EQ(frames.size(), 2u);
    // The throwing task and the empty one each use up a frame: if the first task runs in frame n,
    // the last runs in n + 3.
    EXPECT_EQ(frames[1] - frames[0], 3u);
}

TEST_F(TransportTest, ACopyOfTheEngineRemovesItselfAndLeavesTheFirstWorking) {
    StartEngine();
    const Ref<RecordingEngine> copy = &Object::Create("Copy").Add<RecordingEngine>();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(LogIn());
    EXPECT_TRUE(WasLogged("[Id-2]: OnLoginCompleteCallbackPreProcess"));
}

TEST_F(TransportTest, TheServerClockTakesOverOnlyWhenTheDeviceIsFarOff) {
    // Returns the time as read back from its text, so that comparisons have the precision that the
    // reply carries.
    const auto answerAt = [this](double offset) {
        const std::string time = ApiUtils::TimeToString(Clock::Now().AddSeconds(offset));
        peer.On("", PeerAnswer{R"({"data":{},"timestamp":")" + time + "\"}"});
        return ApiUtils::StringToTime(time);
    };
    StartLoggedIn();
    answerAt(300);
    Send();
    Frames();
    // 300 seconds ahead is not enough to replace the device's clock; the 7200 below is.
    EXPECT_EQ(engine->GetServerTimeStamp(), Clock::Now());

    const DateTime ahead = answerAt(7200);
    const size_t probes = peer.Requests("/default/check_time").size();
    Clock::Advance(121);
    // Two reads before any frame has run must share one check_time request.
    engine->GetServerTimeStamp();
    engine->GetServerTimeStamp();
    Frames();
    EXPECT_EQ(peer.Requests("/default/check_time").size(), probes + 1);
    // The scripted timestamp is fixed text, so the 121 seconds added after it was made do not
    // shift it.
    EXPECT_EQ(engine->GetServerTimeStamp(), ahead);
}

TEST_F(TransportTest, TheFirstTimeServerThatAnswersFastestIsKeptUntilACheckFails) {
    Set("TimeServers", Json::Array{peer.Url("/a"), peer.Url("/b"), peer.Url("/c")});
    peer.On("/a/default/check_time", PeerAnswer{"", 503});
    peer.On("/b/default/check_time", [](const PeerRequest&) {
        // Makes this server 0.8 simulated seconds slow, so the third one is chosen although this
        // one's answer is valid.
        Clock::Advance(0.8);
        return PeerAnswer{R"({"data":{},"timestamp":"2024-01-31T10:20:30.456Z"})"};
    });
    StartLoggedIn();
    EXPECT_EQ(engine->GetTimeServerAddress(), peer.Url("/c/default/check_time"));

    AllowErrors("CheckConnection");
    Answer("/c/default/check_time", "{}", 1);
    for (int i = 0; i < 3; ++i) {
        engine->CheckConnection([&](DateTime time) { outcomes += ApiUtils::TimeToString(time); },
                                [&] { outcomes += "error "; }, [&] { outcomes += "timeout "; });
        Frames();
    }
    // Each failed check moves on to the next server, wrapping round the list: the third's empty
    // object is an error, the first's 503 a timeout, and the second gives its time.
    EXPECT_EQ(outcomes, "error timeout 2024-01-31T10:20:30.456Z");
}

TEST(OnlineCacheCounterTest, LetsOneThroughAfterEachRunOfMaxAndCopesWithALoweredMax) {
    OnlineCacheCounter counter(0, 3);
    std::string sends;
    for (int i = 0; i < 7; ++i) {
        sends += counter.IsMax() ? 'y' : '-';
    }
    counter.SetMax(1);
    sends += counter.IsMax() ? 'y' : '-';
    // With a maximum of 3, three calls are held back and the fourth goes through. The last three
    // calls of the loop bring the count to 3 again, already above the new maximum of 1, so a test
    // for equality would miss it.
    EXPECT_EQ(sends, "---y---y");
}

}  // namespace
}  // namespace snug
