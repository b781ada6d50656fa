/*
 * Lets predators loose on the hens and checks rescues, coins, lost hens and the level that is
 * stored afterwards. Whole games are played from the opening to the result with a callback that
 * taps predators. The finer rules are tested in a quiet yard, where a test spawns its own
 * predator, waits for a state of its hunt and then taps it, moves it or shifts the game's clock.
 * Snakes and eagles are handled through FoxController as well, so one set of helpers serves the
 * three kinds.
 */
#include <fmt/format.h>

#include "minigames/chickens/animal_spawner.h"
#include "minigames/chickens/chicken_controller.h"
#include "minigames/chickens/fox_controller.h"
#include "minigames/chickens/minigame1.h"
#include "minigames/chickens/snake_controller.h"
#include "platform/core/scene.h"
#include "platform/nav/agent.h"
#include "platform/widgets/text.h"
#include "support/minigame_test.h"

namespace snug {
namespace {

constexpr int kGame = 0;

class ChickenDefenceTest : public MinigameTest {
protected:
    static Minigame1& Yard() { return Game<Minigame1>(); }

    // A long game with no predators but those that the test lets in.
    void OpenQuietYard() {
        // Opens at level 1, where the tests have no guide to pass. A fox may already be out by
        // now, so stopping the spawner is not enough and those present are removed too.
        OpenGame(kGame, 1);
        Yard().maxTime = 100;
        Yard().foxSpawner->StopAllRoutines();
        for (const Ref<FoxController>& fox : Scene::FindAll<FoxController>()) {
            fox->Owner().Remove();
        }
    }

    // Relies on the spawner adding the new animal as its last child. It is called for the snake
    // and eagle spawners too, so their animals must also answer to Get<FoxController>.
    static Ref<FoxController> LetIn(AnimalSpawner& spawner) {
        spawner.SpawnAnimal();
        return spawner.Owner().Children().back()->Get<FoxController>();
    }

    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper but not
    // the test that called it.
    void Await(const Ref<AnimalController>& animal, AnimalState state) {
        ASSERT_TRUE(PlayUntil([&] { return animal->state == state; })) << EnumName(state);
    }

    // Aims 6 units above the animal's position, where the tap meets its body.
    void Tap(const Component& animal) {
        Do(fmt::format("press {}\n release", At(Vec2(animal.Position()) + Vec2(0, 6))));
    }
};

TEST_F(ChickenDefenceTest, APlayerWhoRescuesEveryHenWinsTheLevel) {
    OpenGame(kGame);
    EXPECT_TRUE(Scene::FindAll<AnimalController>().empty());
    PassGuide();
    int rescues = 0;
    PlayToResult([&] {
        for (const Ref<FoxController>& fox : Scene::FindAll<FoxController>()) {
            // Run is the state in which the predator has a hen, so the tap comes after the grab
            // and is a rescue.
            if (fox->state == AnimalState::Run) {
                Tap(*fox);
                ++rescues;
            }
        }
    });
    // A fox pays one coin and the hit another, and the win five.
    EXPECT_GE(rescues, 4);
    // With four rescues this is 1 + 8 + 5 = 14; the first 1 is the coin that a game pays even when
    // nothing is earned.
    EXPECT_GE(Game().bonus, 1 + 2 * 4 + 5);
    EXPECT_EQ(Stored(kGame), 1);
    EXPECT_EQ(BoardScore(kGame), 1);
    EXPECT_EQ(Achieved(AchivementType::Minigame_Level), 1);
    GoHome();
    EXPECT_TRUE(Scene::FindAll<ChickenController>().empty());
}

TEST_F(ChickenDefenceTest, EachKindOfPredatorCountsForItsAchievement) {
    // Level 10 brings all three kinds: 11 foxes, 2 snakes and an eagle. Level 11 would bring foxes
    // alone.
    OpenGame(kGame, 10);
    PlayToResult([&] {
        for (const Ref<FoxController>& predator : Scene::FindAll<FoxController>()) {
            // The taps run the game in the middle of this loop, so a predator from the list may be
            // gone when its turn comes; its Ref then tests false.
            if (predator && predator->state == AnimalState::Run) {
                Tap(*predator);
            }
        }
    });
    for (const AnimalType kind : {AnimalType::Fox, AnimalType::Snake, AnimalType::Eagle}) {
        EXPECT_GT(Achieved(AchivementType::Dissmiss_Animal, kind), 0) << EnumName(kind);
    }
}

TEST_F(ChickenDefenceTest, APlayerWhoDoesNothingLosesAtOnceAndMayTryAgain) {
    OpenGame(kGame);
    // The second round shows that a loss leaves nothing behind: the level is still 0, so the guide
    // returns and there are three hens again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            Replay();
        }
        PassGuide();
        PlayToResult();
        // The game ends when the last hen is gone, without waiting for the clock.
        EXPECT_LT(Game().time, Game().maxTime);
        EXPECT_EQ(Yard().chickenNumber->text, "0/3");
        EXPECT_EQ(Game().bonus, 1);
    }
    EXPECT_EQ(Stored(kGame), 0);
    EXPECT_EQ(BoardScore(kGame), std::nullopt);
    GoHome();
}

TEST_F(ChickenDefenceTest, TheLevelSetsTheTimeAndTheAnimals) {
    struct Level {
        int level;
        float seconds;
        int chickens;
        // Both ends belong to a Range, so {5, 5} demands exactly 5, while {10, 14} leaves room for
        // a random number.
        Range foxes, snakes, eagles;
    };
    // The hens fit 3 + level / 5 in whole numbers, so level 11 has 3 + 2 = 5. The seconds fit 15 +
    // level / 2, so level 5 has 17, but level 100 gets 45 and not 65.
    const Level levels[] = {
        {0, 15, 3, {5, 5}, {0, 0}, {0, 0}},     {5, 17, 4, {10, 10}, {1, 1}, {0, 0}},
        {10, 20, 5, {11, 11}, {2, 2}, {1, 1}},  {11, 20, 5, {11, 11}, {0, 0}, {0, 0}},
        {20, 25, 7, {13, 13}, {4, 4}, {2, 2}},  {30, 30, 9, {10, 14}, {6, 6}, {3, 3}},
        {100, 45, 23, {10, 14}, {5, 9}, {1, 4}}};
    OpenGame(kGame);
    for (const Level& row : levels) {
        SCOPED_TRACE(row.level);
        // Load works from gameLevel, so the level is set first. Calling it directly tries all rows
        // in one open game.
        Yard().gameLevel = row.level;
        Yard().Load();
        EXPECT_EQ(Yard().maxTime, row.seconds);
        EXPECT_EQ(Yard().chickenSpawner->maxNumber, row.chickens);
        EXPECT_TRUE(row.foxes.Contains(Yard().foxSpawner->maxNumber));
        EXPECT_TRUE(row.snakes.Contains(Yard().snakeSpawner->maxNumber));
        EXPECT_TRUE(row.eagles.Contains(Yard().eagleSpawner->maxNumber));
    }
}

TEST_F(ChickenDefenceTest, ATapFreesTheHenAndPaysByTheKindOfPredator) {
    OpenQuietYard();
    for (const auto& [spawner, coins] :
         {std::pair{Yard().foxSpawner, 1}, {Yard().snakeSpawner, 2}, {Yard().eagleSpawner, 5}}) {
        const int before = Game().bonus;
        // Must come after the bonus is noted and before the next kind; the predator is removed at
        // the end of the round, so that the hens are back to three for the next one.
        const Ref<FoxController> predator = LetIn(*spawner);
        Await(predator, AnimalState::Idle);
        Tap(*predator);
        EXPECT_EQ(Game().bonus, before) << "a hiding predator pays nothing";

        Await(predator, AnimalState::Run);
        EXPECT_EQ(Game().live, 2);
        // The second tap must pay nothing. For the eagle the two together add 5 + 1 = 6.
        Tap(*predator);
        Tap(*predator);
        EXPECT_EQ(Game().bonus, before + coins + 1) << "and the hit one more";
        EXPECT_EQ(Game().live, 3);
        // The freed hen is set down where the predator was hit, not back at its old place.
        EXPECT_LT(Distance(predator->target->Position(), predator->Position()), 2);

        Await(predator, AnimalState::Flee);
        Await(predator, AnimalState::Idle);
        // Keeps a Ref of its own to the agent, because the predator that leads to it is about to
        // go. The Ref must turn false, which shows that the agent does not outlive its animal.
        const Ref<Agent> agent = predator->agent;
        predator->Owner().Remove();
        Do("wait 0.1");
        EXPECT_FALSE(agent);
    }
}

TEST_F(ChickenDefenceTest, OneTapOnSeveralPredatorsEarnsMore) {
    OpenQuietYard();
    const Vec2 spot{60, -30};
    // The second number is the bonus for the group. Three foxes add 7 and one coin each, 10 in
    // all.
    for (const auto& [count, coins] : {std::pair{1, 1}, {2, 3}, {3, 7}, {5, 12}}) {
        std::vector<Ref<FoxController>> pack;
        for (int i = 0; i < count; ++i) {
            pack.push_back(LetIn(*Yard().foxSpawner));
        }
        Do("wait 0.1");
        for (const Ref<FoxController>& fox : pack) {
            // All foxes of the pack stand on one spot so that a single tap covers them. They are
            // put into the hunt by hand, because a hiding predator pays nothing.
            fox->PlaceAt(spot);
            fox->state = AnimalState::Seek;
            fox->DoAction();
        }
        const int before = Game().bonus;
        Tap(*pack.front());
        EXPECT_EQ(Game().bonus, before + coins + count) << "and each fox its own";
        for (const Ref<FoxController>& fox : pack) {
            // Clears the spot, so that the next tap can meet only its own pack.
            fox->Owner().Remove();
        }
    }
}

TEST_F(ChickenDefenceTest, ATapInTheFrameOfTheGrabSavesTheHen) {
    OpenQuietYard();
    const Ref<FoxController> fox = LetIn(*Yard().foxSpawner);
    Await(fox, AnimalState::Seek);
    // No frame runs between the move onto the hen and the tap, so both fall into the same one. The
    // tap has to win: half a second later the fox is still hit and no hen is missing.
    fox->PlaceAt(fox->target->Position());
    fox->OnTap();
    Do("wait 0.5");
    EXPECT_EQ(fox->state, AnimalState::Hit);
    EXPECT_EQ(Game().live, 3);
}

TEST_F(ChickenDefenceTest, NoHuntStartsInTheLastFiveSecondsAndACarriedHenIsLost) {
    OpenQuietYard();
    Await(LetIn(*Yard().foxSpawner), AnimalState::Run);
    // The first fox must already carry its hen when the clock jumps, since from this moment on no
    // new hunt may start.
    Game().time = Game().maxTime - 5;
    const Ref<FoxController> latecomer = LetIn(*Yard().foxSpawner);
    PlayToResult([&] { EXPECT_FALSE(latecomer->IsHunting()); });
    EXPECT_EQ(Game().live, 2);
    // The level stays at 1 because a hen is missing; with all three left, as in the next test, it
    // moves on to 2.
    EXPECT_EQ(Stored(kGame), 1);
}

TEST_F(ChickenDefenceTest, AHuntEndsWithTheGame) {
    OpenQuietYard();
    const Ref<FoxController> fox = LetIn(*Yard().foxSpawner);
    Await(fox, AnimalState::Seek);
    // The fox reaches the hen and the time runs out before the next frame, so the grab and the end
    // compete. The end must come first, which leaves 3/3 hens and a won level.
    fox->agent->SetPosition(fox->target->Position());
    Game().time = Game().maxTime;
    Do("wait 3");
    EXPECT_EQ(Yard().chickenNumber->text, "3/3");
    EXPECT_EQ(Stored(kGame), 2);
}

TEST_F(ChickenDefenceTest, TheGrassSnakeTakesAHenUnlessItIsTapped) {
    OpenQuietYard();
    // This snake is put into the yard straight from its prefab and not by a spawner.
    const auto snake = Template::Load("Prefabs/Minigames/Chickens/GrassSnake")
                           .InstantiateAt({55, -30, 0})
                           ->Get<SnakeController>();
    Await(snake, AnimalState::Seek);
    Tap(*snake);
    Await(snake, AnimalState::Hit);
    Await(snake, AnimalState::Idle);
    EXPECT_EQ(Scene::FindAll<ChickenController>().size(), 3u);

    // This time nobody taps. The hen is already gone from the scene when the snake starts to run,
    // and the snake then goes back to where it began.
    Await(snake, AnimalState::Run);
    EXPECT_EQ(Scene::FindAll<ChickenController>().size(), 2u);
    Await(snake, AnimalState::Idle);
    EXPECT_LT(Distance(snake->Position(), snake->originalPosition), 1);
}

}  // namespace
}  // namespace snug
