/*
 * Plays the bow game through scripted input and checks coins, stored scores and the end of a game.
 * Some tests play a whole game by shooting at passing balls. Others open a range in which nothing
 * spawns by itself, hang balls in the line of fire and count what one shot adds to the bonus. The
 * helpers build on each other: the empty range must be open before a ball is placed, and balls
 * must be placed before the shot.
 */
#include "minigames/bow/ball_fly_item.h"
#include "minigames/bow/minigame4.h"
#include "minigames/framework/win_panel.h"
#include "platform/core/angle.h"
#include "platform/widgets/text.h"
#include "support/minigame_test.h"

namespace snug {
namespace {

constexpr int kGame = 3;

class BowTest : public MinigameTest {
protected:
    static Minigame4& Bow() { return Game<Minigame4>(); }

    // Draws the bow, and lets go when the aim crosses a ball.
    void ShootAtABall() {
        // The aim leads the ball by its climb during the arrow's flight, distance divided by arrow
        // speed. At distance 10, arrow speed 20 and speedY 2, the aim point lies 10 / 20 * 2 = 1
        // higher. Within 2 degrees of that direction counts as in line.
        const Object& anchor = *Bow().arrowAnchor;
        const auto isInLine = [&](const Ref<BallFlyItem>& ball) {
            Vec2 way = ball->Position() - anchor.Position();
            way.y += ball->speedY * glm::length(way) / Bow().speed;
            return !ball->isExplode && std::abs(SignedAngle(AngleOf(way) - anchor.Rotation())) < 2;
        };
        if (Bow().bowState == BowState::Idle) {
            Do("press " + At({0, 0}));
        } else if (Bow().bowState == BowState::Arm && std::ranges::any_of(Bow().balls, isInLine)) {
            Do("release");
        }
    }

    // A game in which no ball comes but those that the test places.
    void OpenEmptyRange() {
        OpenGame(kGame);
        Bow().timeDuration = 1000;
        PassGuide();
        Do("wait 1");
    }

    // A ball that hangs in the line of an unaimed shot, or `above` it.
    Ref<BallFlyItem> Place(const std::string& kind, float x, float above = 0) {
        // Leaves one prefab to choose from, so that SpawnBall must make this kind. The list stays
        // that way for later spawns.
        Bow().ballPrefabs = {Template::Load("Prefabs/Minigames/Bow/" + kind)};
        Bow().SpawnBall();
        const Ref<BallFlyItem> ball = Bow().balls.back();
        ball->SetPosition(Vec2(x, Bow().arrowAnchor->Position().y + above));
        ball->speedX = ball->speedY = 0;
        return ball;
    }

    // The coins that one unaimed shot earns.
    int Shoot() {
        const int before = Game().bonus;
        Do("tap " + At({0, 0}) + "\n wait 2");
        return Game().bonus - before;
    }
};

TEST_F(BowTest, ShootingWellSetsABestScoreThatIdlingLeavesAlone) {
    OpenGame(kGame);
    Do("wait 2");
    EXPECT_TRUE(Bow().balls.empty());
    PassGuide();
    Do("wait 1");
    PlayUntil(
        [this] {
            ShootAtABall();
            // Stops with an arrow in flight; from here on no new shot is fired and the game runs
            // out by itself.
            return Game().time > 40 && Bow().bowState == BowState::Shoot;
        },
        60);
    EXPECT_TRUE(Game().IsPlaying());
    PlayToResult();
    const int score = Game().bonus;
    EXPECT_GT(score, 30);
    EXPECT_EQ(Stored(kGame), score);
    EXPECT_EQ(BoardScore(kGame), score);

    Replay();
    PlayToResult();
    EXPECT_EQ(Stored(kGame), score);
    GoHome();
}

TEST_F(BowTest, AFirstGameWithoutAShotEndsAtTheFirstBall) {
    OpenGame(kGame);
    PassGuide();
    PlayToResult({}, 15);
    EXPECT_EQ(Stored(kGame), 1);
    EXPECT_EQ(BoardScore(kGame), 1);
    GoHome();
}

TEST_F(BowTest, AnArrowEarnsMoreTheMoreBallsItPierces) {
    OpenEmptyRange();
    // Beyond one coin for each ball, piercing 2, 3 or 5 adds 3, 10 or 20.
    for (const auto& [balls, coins] : {std::pair{0, 0}, {1, 1}, {2, 5}, {3, 13}, {5, 25}}) {
        for (int i = 0; i < balls; ++i) {
            Place("Balloon", static_cast<float>(i));
        }
        EXPECT_EQ(Shoot(), coins) << balls << " balls";
        EXPECT_TRUE(Bow().balls.empty());
    }
}

// Reproduced with a shot of many balloons: the counter went on to 78 while the result paid 74.
TEST_F(BowTest, WhatBurstsAfterTheEndIsNeitherCountedNorPaid) {
    OpenEmptyRange();
    Place("CoinBalloon", 0);
    Place("Balloon", 3);
    // Short enough that the arrow has not yet burst anything when the game is ended by hand.
    Do("tap " + At({0, 0}) + "\n wait 0.1");
    Bow().EndGame();
    Do("wait 3");
    EXPECT_TRUE(Bow().balls.empty()) << "the shot flew on";
    EXPECT_EQ(Paid(), 1);
    EXPECT_EQ(Game().coinText->text, "1");
    EXPECT_EQ(Game().winPanel->cardFrameDatas.at(0).number, 1);
}

TEST_F(BowTest, SpecialBallsPayBurstAndSlowTheOthers) {
    OpenEmptyRange();
    Place("CoinBalloon", 0);
    EXPECT_EQ(Shoot(), 10);

    // The two balls at height 6 are out of the arrow's line and burst through the firework. Ten of
    // the 12 coins are the coin balloon's, as above, which leaves one for each of the others.
    Place("FireworkBalloon", 0);
    Place("CoinBalloon", 3, 6);
    Place("Balloon", 6, 6);
    EXPECT_EQ(Shoot(), 12);

    Place("SnailBalloon", 0);
    const Ref<BallFlyItem> other = Place("Balloon", 3, 5);
    // A speed that can be seen to shrink, since Place leaves the ball at rest. The snail cuts it
    // to a fifth.
    other->speedY = 1;
    EXPECT_EQ(Shoot(), 1);
    EXPECT_FLOAT_EQ(other->speedY, 0.2f);

    Game().time = 100;
    // Spawns a plain balloon, the kind placed last. It comes at full speed, although the snail has
    // just slowed the ball before it.
    Bow().SpawnBall();
    EXPECT_FLOAT_EQ(Bow().balls.back()->speedY, 4);
}

}  // namespace
}  // namespace snug
