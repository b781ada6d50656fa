/*
 * Flies through the columns by pressing the screen and checks the coins for each pair, the crash
 * and the view. A small autopilot keeps the flier above the lower column ahead for as long as a
 * test wants points. Other tests leave the flier alone or press without looking.
 */
#include "minigames/columns/minigame5.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/physics/body.h"
#include "support/minigame_test.h"

namespace snug {
namespace {

constexpr int kGame = 4;

class ColumnJumpTest : public MinigameTest {
protected:
    static Minigame5& Jump() { return Game<Minigame5>(); }

    // Flaps whenever it sinks too near the top of the first lower column that it has yet to clear.
    void FlyWell() {
        // A pair stays the target until it is 1.5 behind the flier. The search takes the first
        // match, so the columns must be ordered from left to right, and one must still be ahead. A
        // flier that already rises at 3 or more is not pushed again.
        const Vec3 flier = Jump().playerObject->Position();
        const auto isAhead = [&](const auto& pair) { return pair->Position().x > flier.x - 1.5f; };
        const Object& pair = **std::ranges::find_if(Jump().columns, isAhead);
        if (flier.y < pair.Children().back()->Position().y + 1 &&
            Jump().playerObject->Get<Body>()->velocity.y < 3) {
            Do("press 640,400\n release");
        }
    }
};

TEST_F(ColumnJumpTest, FlyingWellPaysForEachPairAndFallingKeepsTheBestScore) {
    OpenGame(kGame);
    // Nothing may start while the guide is up, however long the player reads.
    Do("wait 5");
    ASSERT_EQ(Game().state, GameState::Ready);
    PassGuide();
    PlayToResult([&] {
        // Stops flapping at 121 coins, the first one and three for each of 40 pairs, and lets the
        // flier fall. The score therefore leaves 1 when divided by 3.
        if (Game().bonus < 1 + 3 * 40 && Game().IsPlaying()) {
            FlyWell();
        }
    });
    const int score = Game().bonus;
    EXPECT_GE(score, 121);
    EXPECT_EQ(score % 3, 1);
    // Even after some 40 pairs there are ten, so the list does not grow with the flight.
    EXPECT_EQ(Jump().columns.size(), 10);
    EXPECT_EQ(Stored(kGame), score);

    Replay();
    EXPECT_FALSE(Sees("GuideUI"));
    PlayToResult({}, 10);
    EXPECT_EQ(Game().bonus, 1);
    GoHome();
    EXPECT_EQ(Stored(kGame), score);
    EXPECT_EQ(BoardScore(kGame), score);
}

TEST_F(ColumnJumpTest, AFlierLeftAloneGlidesForAWhileAndScoresTheOneCoin) {
    OpenGame(kGame);
    PassGuide();
    Do("wait 4");
    EXPECT_TRUE(Game().IsPlaying());
    EXPECT_TRUE(Sees("GlideHint"));
    PlayToResult({}, 10);
    GoHome();
    EXPECT_EQ(Stored(kGame), 1);
    EXPECT_EQ(BoardScore(kGame), 1);
}

TEST_F(ColumnJumpTest, ThereIsNoFlyingOverTheColumnsAndACrashSplashesOnce) {
    OpenGame(kGame);
    PassGuide();
    // Flapping blindly every 0.8 seconds must end in a crash before the first pair is cleared. The
    // limit of 20 keeps the loop from running on if it does not.
    while (Game().IsPlaying() && Game().time < 20) {
        Do("press 640,400\n release\n wait 0.8");
    }
    ASSERT_EQ(Game().state, GameState::End);
    EXPECT_EQ(Game().bonus, 1);
    // The game ends at the crash, and isDead follows later, so the test has to wait for it.
    EXPECT_FALSE(Jump().isDead);
    ASSERT_TRUE(PlayUntil([] { return Jump().isDead; }));
    // Counted once the flier is dead: a second splash would add objects and raise the number.
    const size_t objects = Scene::ObjectCount();
    Do("wait 0.5");
    EXPECT_LE(Scene::ObjectCount(), objects);
}

TEST_F(ColumnJumpTest, OnAnyScreenPairsLeaveUnseenAndPlayWaitsForTheLoadingBar) {
    // A narrow 4:3 screen and a very wide one. The left edge must lie at -8.5 on both, with more
    // than 12 units of view ahead of the flier.
    for (const Vec2 size : {Vec2(1024, 768), Vec2(2560, 1080)}) {
        screenSize = size;
        EnterHouse();
        OpenGame(kGame, 1);
        EXPECT_LT(Game().time, 0.05f);
        EXPECT_NEAR(Camera::Main()->View().min.x, -8.5f, 0.01f);
        EXPECT_GT(Camera::Main()->View().max.x, Jump().playerObject->Position().x + 12);
    }
}

}  // namespace
}  // namespace snug
