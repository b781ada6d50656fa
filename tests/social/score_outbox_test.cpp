#include "social/score_outbox.h"
#include "backend/api/api_error_code.h"
#include "platform/io/http.h"
#include "support/engine_test.h"

namespace snug {
namespace {

using Manner = PeerAnswer::Manner;

class ScoreOutboxTest : public ScriptedEngineTest {
protected:
    ScoreOutboxTest() { AllowErrors("Timeout was reached"); }

    // The scores that reached the peer, in order.
    std::vector<std::string> ScoresSent() const {
        std::vector<std::string> scores;
        for (const Json& body : Sent("/UpdateUserLeaderboard")) {
            scores.push_back(body["LeaderboardDatas"][0]["attr_value"].AsString());
        }
        return scores;
    }
    void Silence(bool isSilent) {
        HttpClient::Get().SetTimeoutScale(isSilent ? 0.002 : 1);
        if (isSilent) {
            peer.On("/UpdateUserLeaderboard", PeerAnswer{.manner = Manner::Silent});
        } else {
            Answer("/UpdateUserLeaderboard", "{}");
        }
    }
    // Sets the user's scores in turn while the backend's answers are lost, then lets it answer
    // and the outbox send again.
    void ScoreWhileUnanswered(const char* userId, std::initializer_list<int> scores) {
        Silence(true);
        for (const int score : scores) {
            engine->SetLeaderBoardScore(userId, "Game3", score);
        }
        Play(kTick);
        Silence(false);
        Play(3 * kTick);
    }
};

// A newer score waits for the board's request that is out, so that an older one never follows it.
TEST_F(ScoreOutboxTest, ABoardHasOneScoreOutAtATimeAndTheNewestIsTheLast) {
    StartLoggedIn();
    Answer("/GetLeaderBoard", R"({"Leaders":[]})");
    ScoreWhileUnanswered("42", {5, 7});
    EXPECT_EQ(ScoresSent(), (std::vector<std::string>{"5", "7"}));
    EXPECT_TRUE(ScoreOutbox::Get().IsEmpty());
}

// The backend takes no other user's score, and a refused score is not sent again.
TEST_F(ScoreOutboxTest, ARefusedScoreAndAnotherUsersAreDropped) {
    StartLoggedIn();
    Answer("/UpdateUserLeaderboard", "{}", 1);
    engine->SetLeaderBoardScore("42", "Game3", 5);
    Play(kTick);
    EXPECT_TRUE(ScoreOutbox::Get().IsEmpty());

    ScoreWhileUnanswered("7", {9});
    EXPECT_EQ(ScoresSent(), (std::vector<std::string>{"5", "9"}));
    EXPECT_TRUE(ScoreOutbox::Get().IsEmpty());
}

// An invalid session calls back nobody, and the score is sent again once its time is up.
TEST_F(ScoreOutboxTest, AScoreWhoseAnswerNeverComesIsSentAgain) {
    StartLoggedIn();
    Answer("/GetLeaderBoard", R"({"Leaders":[]})");
    Answer("/UpdateUserLeaderboard", "{}", static_cast<int>(ApiErrorCode::SessionTokenInvalid));
    engine->SetLeaderBoardScore("42", "Game3", 5);
    Play(kTick);
    EXPECT_EQ(engine->calls["TokenInvalid"], 1);
    Answer("/UpdateUserLeaderboard", "{}");
    Play(30 * kTick);
    EXPECT_EQ(ScoresSent().size(), 1);
    Play(60 * kTick);
    EXPECT_EQ(ScoresSent(), (std::vector<std::string>{"5", "5"}));
    EXPECT_TRUE(ScoreOutbox::Get().IsEmpty());
}

}  // namespace
}  // namespace snug
