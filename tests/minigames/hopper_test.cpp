/*
 * Plays the hopper by working out how long to charge each jump, then checks scoring, streaks,
 * difficulty, power-ups and saved records. Hop presses, keeps comparing the growing charge with
 * the one needed for the next column, releases and waits for the landing. A deliberate miss, given
 * as a distance from the column's middle, turns the same method into a wide landing or a fall into
 * the water.
 */
#include "minigames/hopper/skl_column.h"
#include "minigames/hopper/skl_game_controller.h"
#include "minigames/hopper/skl_player.h"
#include "platform/core/scene.h"
#include "platform/gfx/world_text.h"
#include "platform/io/preferences.h"
#include "platform/physics/body.h"
#include "support/minigame_test.h"

namespace snug::Skyleap {
namespace {

constexpr int kGame = 2;

class HopperTest : public MinigameTest {
protected:
    static SKLGameController& Hopper() { return *Scene::Find<SKLGameController>(); }
    static SKLPlayer& Rabbit() { return *Hopper().Player().Get<SKLPlayer>(); }

    static SKLColumn& NextColumn() {
        const std::vector<Ref<SKLColumn>> columns = Scene::FindAll<SKLColumn>();
        // Takes the first match in the order in which the scene lists its columns. The result is
        // dereferenced unchecked, so a bonus column must exist ahead of the rabbit.
        return **std::ranges::find_if(columns, [](const Ref<SKLColumn>& column) {
            return column->giveBonus && column->Position().x > Rabbit().Position().x;
        });
    }

    // The charge with which a jump made now comes down `miss` beyond the next column's middle.
    static float PowerNeeded(float miss) {
        const SKLColumn& column = NextColumn();
        Vec2 way = column.Position() - Rabbit().Position();
        // The sideways speed is constant, so the distance fixes the flight time, and the height
        // equation is then solved for the starting speed. With 6 units to go at speed 3 the flight
        // takes 2 seconds; a rise of 1 under a pull of -10 then needs 1 / 2 + 10 * 2 / 2 = 10.5.
        const float seconds = (way.x + miss) / Rabbit().moveSpeed;
        if (const auto [low, high] = column.moveRange; column.movingColumn) {
            // A moving column must be met where it will be on landing, not where it is now. The
            // sine, from -1 to 1, is mapped to 0 to 1 between the low and high ends, so a sine of
            // 0 means halfway.
            const double phase = column.startingHeight + column.moveSpeed * (Time::Now() + seconds);
            way.y = Lerp(low, high, float(1 + std::sin(phase)) / 2) - Rabbit().Position().y;
        }
        return way.y / seconds - Body::kGravity * Rabbit().Get<Body>()->gravityScale * seconds / 2;
    }

    void Begin() {
        OpenGame(kGame);
        PassGuide();
        Land();
    }
    void Land() {
        // Death ends the wait too, since a rabbit that fell into the water will not land.
        PlayUntil([] { return Rabbit().isLanded || Rabbit().isDead; });
        Do("wait 0.2");
    }
    void Hop(float miss = 0, std::string_view where = "640,300") {
        Do(fmt::format("press {}", where));
        // The needed charge is worked out afresh at each step, because time passes and the column
        // may move while the button is held. The wait also ends if the rabbit is not charging a
        // jump.
        PlayUntil([&] { return !Rabbit().startJump || Rabbit().jumpPower >= PowerNeeded(miss); });
        Do("release");
        Land();
    }
    // Jumps short, into the water.
    void Blunder() {
        // After a replay the rabbit may still be in the air, where a jump can't be charged.
        Land();
        PlayToResult([&] { Hop(-2.6f); }, 30);
    }
};

TEST_F(HopperTest, HoppingWellScoresAndRaisesTheDifficulty) {
    Begin();
    for (int i = 0; i < 30; ++i) {
        // Odd hops use the button and even ones a plain point on the screen, so both ways of
        // jumping are covered.
        Hop(0, i % 2 ? "SKLButtonFunction" : "640,300");
        ASSERT_FALSE(Rabbit().isDead) << "at hop " << i;
    }
    EXPECT_GT(Hopper().movingColumnChance, 0.3f);
    // Fewer than 20 columns after 30 hops shows that those left behind are cleared away.
    EXPECT_LT(Scene::FindAll<SKLColumn>().size(), 20);
    Blunder();
    const int score = Hopper().score;
    EXPECT_GT(score, 3000);
    EXPECT_GE(Game().bonus, 30);
    EXPECT_EQ(Preferences::Get().GetInt("LongestDistance"), Hopper().currentDistance);
    EXPECT_EQ(Preferences::Get().GetInt("TotalPowerups"), Hopper().totalPowerups);
    EXPECT_GT(Hopper().totalPowerups, 0);

    Replay();
    EXPECT_FALSE(Sees("GuideUI"));
    Blunder();
    GoHome();
    // The second game ended at once, so the first score must remain the best.
    EXPECT_EQ(Stored(kGame), score);
    EXPECT_EQ(BoardScore(kGame), score);
    EXPECT_GE(Preferences::Get().GetInt("LongestDistance"), 30);
}

TEST_F(HopperTest, ARabbitLeftAloneWaitsAndOneThatBlundersScoresNothing) {
    Begin();
    Do("wait 60");
    EXPECT_TRUE(Rabbit().isLanded);
    Blunder();
    // The one coin of a failed game is not a score: 0 is stored and the leaderboard has no entry
    // at all.
    EXPECT_EQ(Game().bonus, 1);
    GoHome();
    EXPECT_EQ(Stored(kGame), 0);
    EXPECT_EQ(BoardScore(kGame), std::nullopt);
}

TEST_F(HopperTest, PerfectLandingsMultiplyUntilOneIsWide) {
    Begin();
    // Pickups on the way would disturb the exact sums below.
    for (const Ref<Object>& pickup : Scene::FindAllWithTag("Pickup")) {
        pickup->Remove();
    }
    // Scores and coins are running totals. Perfect landings add 100, 200 and 300, making 600, and
    // the wide one adds a plain 75 for 675. The coins grow by 3, 4, 6 and 1.
    const struct {
        float miss;
        const char* text;
        int score;
        int coins;
    } hops[] = {{0, "+100", 100, 3},
                {0, "+200 2X", 300, 7},
                {0, "+300 3X", 600, 13},
                {-0.8f, "+75", 675, 14}};
    for (const auto& hop : hops) {
        Hop(hop.miss);
        EXPECT_EQ(Hopper().bonusText->GetInChildren<WorldText>()->text, hop.text);
        EXPECT_EQ(Hopper().score, hop.score);
        EXPECT_EQ(Game().bonus, hop.coins);
    }
    EXPECT_EQ(Preferences::Get().GetInt("LongestStreak"), 3);
    // One level has been gained, and its price is taken off the progress instead of the progress
    // starting again from 0.
    EXPECT_EQ(Hopper().levelProgress, 675 - Hopper().levelUpEveryScore);

    // The briefest tap does not leave the column, and a longer one comes back to it.
    for (const char* seconds : {"0", "0.15"}) {
        Do(fmt::format("press 640,300\n wait {}\n release\n wait 1", seconds));
        EXPECT_TRUE(Rabbit().isLanded);
        EXPECT_EQ(Hopper().score, 675);
    }
}

TEST_F(HopperTest, PowerupsRunOutUnlessRefreshed) {
    Begin();
    Object& controller = Hopper().Owner();
    // Power-up 0 doubles the score and 1 enlarges the rabbit. Both are still active after 8
    // seconds.
    controller.Send("ActivatePowerup", 0.0f);
    controller.Send("ActivatePowerup", 1.0f);
    Do("wait 8");
    EXPECT_EQ(Hopper().scoreMultiplier, 2);
    EXPECT_FLOAT_EQ(Rabbit().Owner().LocalScale().x, 1.4f);

    // Only the doubling is renewed. Eight seconds later the size is back to 1 while the doubling
    // goes on, and after 11 seconds that has run out as well.
    controller.Send("ActivatePowerup", 0.0f);
    Do("wait 8");
    EXPECT_EQ(Hopper().scoreMultiplier, 2);
    EXPECT_FLOAT_EQ(Rabbit().Owner().LocalScale().x, 1);
    Do("wait 3");
    EXPECT_EQ(Hopper().scoreMultiplier, 1);
    EXPECT_FALSE(Sees("Powerups/Double"));
    // A renewal counts as a power-up of its own.
    EXPECT_EQ(Hopper().totalPowerups, 3);
    EXPECT_EQ(Preferences::Get().GetInt("LongestPowerup"), 1);
    // A number is not a column.
    EXPECT_FALSE(controller.Send("ChangeScore", 100.0f));
}

}  // namespace
}  // namespace snug::Skyleap
