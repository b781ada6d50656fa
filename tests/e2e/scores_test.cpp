#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "support/minigame_test.h"
#include "support/scripted_peer.h"
#include "support/test_server.h"
#include "ui/lobby/plays.h"

namespace snug {
namespace {

using Manner = PeerAnswer::Manner;

// The column jump ends by itself within seconds.
constexpr int kGame = 4;

struct Loss {
    const char* name;
    // Whether the backend stores the score before its answer is lost.
    bool reachesBackend;
    // Whether the game is started again while the backend is out.
    bool restarts;

    friend void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }
};

// The development backend behind a relay, which loses the answers to leaderboard scores while
// the backend is out.
class LostScore : public MinigameTest, public testing::WithParamInterface<Loss> {
protected:
    LostScore() {
        AllowErrors("URL: http://127.0.0.1");
        _relay.On("", [this](const PeerRequest& request) {
            const bool isScore = request.path.ends_with("/UpdateUserLeaderboard");
            if (isScore && _isOut && !GetParam().reachesBackend) {
                return PeerAnswer{.status = 503};
            }
            const std::string url = server->Origin() + request.path;
            PeerAnswer answer{
                HttpClient().SendAndWait(HttpRequest::PostJson(url, request.body)).body};
            if (isScore && _isOut) {
                answer.manner = Manner::CutShort;
            }
            return answer;
        });
        options.runtime.settings.Set("ApiUrl", _relay.Url("/api"));
    }
    ~LostScore() override { driver.reset(); }

    // The user's entry on the game's board, as the backend keeps it.
    std::optional<LeaderBoardItem> Entry() {
        std::optional<LeaderBoardItem> found;
        const std::string userId = TarnEngine::instance->GetUser()->id;
        server->WithStore([&](ServerStore& store) {
            found = store.leaderboards.EntryOf({BoardOfGame(kGame)}, SortType::Descendent, userId);
        });
        return found;
    }
    size_t ScoresSent() const { return _relay.Requests("/UpdateUserLeaderboard").size(); }

    TestServer server;
    std::atomic<bool> _isOut = false;

private:
    ScriptedPeer _relay;
};

TEST_P(LostScore, ReachesItsBoardOnceTheBackendIsBackAndOnlyOnce) {
    OpenGame(kGame);
    _isOut = true;
    PassGuide();
    PlayToResult();
    const int score = Stored(kGame);
    ASSERT_GT(score, 0);
    GoHome();
    Do("wait 12");
    EXPECT_EQ(Entry().has_value(), GetParam().reachesBackend);
    if (GetParam().restarts) {
        EnterHouse();
        Do("wait 5");
    }

    _isOut = false;
    Do("wait 12");
    const std::optional<LeaderBoardItem> entry = Entry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->score, score);
    EXPECT_EQ(entry->number_of_updates, 1);
    const size_t sent = ScoresSent();
    EnterHouse();
    Do("wait 12");
    EXPECT_EQ(ScoresSent(), sent);
    EXPECT_EQ(Entry()->number_of_updates, 1);
}

INSTANTIATE_TEST_SUITE_P(Backend, LostScore,
                         testing::Values(Loss{"AnswerLost", true, false},
                                         Loss{"Down", false, false},
                                         Loss{"AnswerLostAndRestarted", true, true},
                                         Loss{"DownAndRestarted", false, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace snug
