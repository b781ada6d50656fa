/*
 * Plays the fruit-catching minigame through simulated input and checks its score, lives, power-up,
 * bomb, falling speed and field. A test opens the game and passes the guide, then either steers
 * after the fruit that the game spawns or drops chosen prefabs into an orchard where nothing else
 * falls. Steering remembers which button is held, so it can be asked for a direction at every step
 * of play. Scores are compared in three places: the running game, the stored best and the
 * leaderboard.
 */
#include <fmt/format.h>

#include "minigames/fruit/boar_fruit_game.h"
#include "minigames/fruit/fruit_fall_item.h"
#include "minigames/fruit/minigame6.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/physics/body.h"
#include "support/minigame_test.h"

namespace snug {
namespace {

constexpr int kGame = 5;

class FruitCatchTest : public MinigameTest {
protected:
    static BoarFruitGame& Boar() { return *Game<Minigame6>().boar; }

    // A game in which nothing falls but what the test drops.
    void OpenStillOrchard() {
        OpenGame(kGame);
        Game<Minigame6>().timeDuration = 1000;
        PassGuide();
        Do("wait 1");
    }

    // Lets it fall all the way.
    Ref<Object> Drop(const std::string& kind, float x) {
        const Ref<Object> fruit =
            Template::Load("Prefabs/Minigames/Fruit/" + kind).InstantiateAt({x, 0, 0});
        Do("wait 1.5");
        // The reference turns false once the object is gone, so callers can tell a fruit that was
        // removed from one still lying on the ground.
        return fruit;
    }

    // Holds the button of a side, -1 or 1, or neither.
    void Steer(int side) {
        // Chase asks for a side again and again; without this check a button already down would be
        // pressed repeatedly.
        if (side == _side) {
            return;
        }
        // Going straight from one side to the other must let go of the old button before the new
        // one is pressed.
        if (_side != 0) {
            Do("release");
        }
        if (side != 0) {
            Do(side < 0 ? "press OnRunLeft" : "press OnRunRight");
        }
        _side = side;
    }

    // Runs under the lowest fruit, for the first half minute.
    void Chase() {
        const auto falling = Scene::FindAll<FruitFallItem>();
        // After 30 seconds the distance counts as 0, so the button is released, fruit is missed
        // and the game can come to its end.
        const bool isKeen = !falling.empty() && Game().time < 30;
        const float way = isKeen ? falling.front()->Position().x - Boar().Position().x : 0;
        // Within half a unit the boar stands still, so it doesn't swing from side to side under
        // the fruit. A distance of -2 gives -1, 0.3 gives 0 and 2 gives 1.
        Steer(std::abs(way) < 0.5f ? 0 : way < 0 ? -1 : 1);
    }

private:
    int _side = 0;
};

TEST_F(FruitCatchTest, CatchingFruitSetsABestScoreThatAnIdleGameLeavesAlone) {
    OpenGame(kGame);
    // An early bomb can cut even the best game short.
    Game<Minigame6>().fruitPrefabs = {Template::Load("Prefabs/Minigames/Fruit/Melon")};
    PassGuide();
    PlayToResult([&] { Chase(); });
    // A button still held when the result appears would stay down in the replay, which has to be
    // idle.
    Steer(0);
    const int score = Game().bonus;
    EXPECT_GT(score, 15);
    EXPECT_EQ(Stored(kGame), score);

    Replay();
    EXPECT_FALSE(Game().guildUI);
    PlayToResult();
    EXPECT_LT(Game().bonus, score);
    EXPECT_EQ(Stored(kGame), score);
    EXPECT_EQ(BoardScore(kGame), score);
    GoHome();
}

TEST_F(FruitCatchTest, APlayerWhoDoesNothingSoonRunsOutOfLives) {
    OpenGame(kGame);
    PassGuide();
    PlayToResult({}, 40);
    const int score = Game().bonus;
    // The game is over by now, so neither a fruit on the boar nor one at x 8 may change the score
    // or take the lives below 0.
    Drop("Pineapple", Boar().Position().x);
    Drop("Apple", 8);
    EXPECT_EQ(Game().bonus, score);
    EXPECT_EQ(Game().live, 0);
    EXPECT_EQ(BoardScore(kGame), score);
    GoHome();
}

TEST_F(FruitCatchTest, APowerUpLastsUntilAFruitIsMissed) {
    OpenStillOrchard();
    const int lives = Game().live;
    EXPECT_FALSE(Drop("Pepper", 0));
    EXPECT_FALSE(Drop("Melon", 0));
    EXPECT_EQ(Boar().speed, 15);
    EXPECT_EQ(Game().bonus, 3);

    // A missed pepper stays on the ground and costs nothing, while the missed apple below
    // disappears, takes one life and brings the speed back from 15 to 10.
    EXPECT_TRUE(Drop("Pepper", 6));
    EXPECT_EQ(Game().live, lives);
    EXPECT_FALSE(Drop("Apple", 6));
    EXPECT_EQ(Game().live, lives - 1);
    EXPECT_EQ(Boar().speed, 10);
}

TEST_F(FruitCatchTest, ABombWaitsOnTheGroundAndEndsTheGameWhenTouched) {
    OpenStillOrchard();
    const Ref<Object> bomb = Drop("Bomb", 5);
    Do("wait 5");
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(Game().IsPlaying());
    Steer(1);
    PlayToResult({}, 1);
    const Vec3 fallen = Boar().Position();
    // The handler is called directly, and two seconds later the boar must still be where it fell.
    Boar().OnRunLeft();
    Do("wait 2");
    EXPECT_EQ(Boar().Position(), fallen);
}

TEST_F(FruitCatchTest, FruitFallsFasterAsTimeGoesOn) {
    OpenStillOrchard();
    for (const auto& [time, gravity] : {std::pair{0.0f, 0.1f}, {30, 0.4f}, {90, 0.5f}}) {
        // The time is set before the spawn because the gravity of the new fruit, the last in the
        // list, is read at once with no frame in between. The pull grows by 0.3 in the first 30
        // seconds but by just 0.1 in the next 60.
        Game().time = time;
        Game<Minigame6>().SpawnFruit();
        EXPECT_FLOAT_EQ(Scene::FindAll<FruitFallItem>().back()->rigid->gravityScale, gravity);
    }
}

TEST_F(FruitCatchTest, TheWholeFieldIsInViewAndInReachOnAnyScreen) {
    // The two shapes are a narrow 4:3 and a very wide screen, about 1.33 and 2.37 times as wide as
    // high.
    for (const Vec2 size : {Vec2(1024, 768), Vec2(2560, 1080)}) {
        screenSize = size;
        EnterHouse();
        OpenStillOrchard();
        const Box view = Camera::Main()->View();
        EXPECT_GT(Game<Minigame6>().maxY, view.max.y + 0.5f);
        for (const float edge : {Minigame6::kField.min, Minigame6::kField.max}) {
            // Pressing a quarter of the way towards an edge picks that direction, and two seconds
            // are enough to arrive. The boar must stop exactly on the edge, not near it.
            Do(fmt::format("press {}\n wait 2\n release", At({edge / 4, -2})));
            EXPECT_EQ(Boar().Position().x, edge);
            EXPECT_TRUE(view.Contains(Boar().Position()));
        }
    }
}

}  // namespace
}  // namespace snug
