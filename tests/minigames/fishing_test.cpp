/*
 * Casts the hook at fish and checks what a haul pays, what each level puts into the water and
 * whether every fish can be seen and reached. Whole games are played by casting ahead of the
 * nearest fish whenever the hook is idle. For exact hauls the tests switch off the hook's
 * collider, throw it and report the contacts themselves, so that chance has no part in the catch.
 * They then wait until the hook is empty, which happens when the haul is landed and also when it
 * is freed.
 */
#include "minigames/fishing/fish_controller.h"
#include "minigames/fishing/fish_spawner.h"
#include "minigames/fishing/hook_item.h"
#include "minigames/fishing/minigame2.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/physics/physics.h"
#include "support/minigame_test.h"

namespace snug {
namespace {

constexpr int kGame = 1;

class FishingTest : public MinigameTest {
protected:
    static Minigame2& Fishing() { return Game<Minigame2>(); }
    static HookItem& Hook() { return *Scene::Find<HookItem>(); }

    // Casts a little ahead of the nearest fish.
    void CastAtAFish() {
        // This runs again and again during play, and a hook that is still out must come home
        // before the next cast.
        if (Hook().state != HookState::Idle) {
            return;
        }
        const auto distance = [](const Ref<FishController>& fish) {
            // Fish that are not wanted count as 1000 away, farther than the real ones, so min
            // passes over them while a wanted one is left.
            const bool isWanted = fish->IsTarget() && fish->state != FishState::DeActive;
            return isWanted ? Distance(fish->Position(), Hook().Position()) : 1000;
        };
        const FishController& fish = *std::ranges::min(Fishing().fishs, {}, distance);
        // The fish's own -x axis, turned into the world, is the way it swims. The cast goes one
        // unit ahead of it.
        const Vec2 heading = fish.Owner().WorldTransform().ApplyToDirection({-1, 0});
        Do("tap " + At(Vec2(fish.Position()) + heading));
    }

    // Puts new actors of these kinds on a hook that has just been thrown; nothing else will bite.
    std::vector<Ref<FishController>> Bite(const std::vector<std::string>& kinds) {
        std::vector<Ref<FishController>> haul;
        for (const std::string& kind : kinds) {
            const Template prefab = Template::Load("Prefabs/Minigames/Fishing/" + kind);
            // The actors stand outside the game's own list of fish, near the path of the cast
            // below.
            haul.push_back(prefab.InstantiateAt({-1, -2, 0})->Get<FishController>());
        }
        // Without its collider the hook meets nothing by itself. The collider is not switched on
        // again, so later casts in the same game need contacts by hand as well.
        Hook().Get<Collider>()->SetEnabled(false);
        Do("tap " + At({-1, -5}));
        PlayUntil([] { return Hook().Position().y < -1; });
        // The contacts come in the order of `kinds`. A jellyfish put last therefore meets a hook
        // that already holds the others.
        for (const Ref<FishController>& fish : haul) {
            Hook().OnContactBegin(*fish->col);
        }
        return haul;
    }

    void AwaitHook() {
        ASSERT_TRUE(PlayUntil([] { return Hook().fishes.empty(); }));
    }
};

TEST_F(FishingTest, LandingEveryFishWinsTheLevelAndIdlingLosesTheNext) {
    OpenGame(kGame);
    Do("wait 2");
    EXPECT_EQ(Game().state, GameState::Ready);
    PassGuide();
    PlayToResult([this] { CastAtAFish(); });
    EXPECT_EQ(Game().live, 5);
    // At least 11 coins: the one that every game pays, five fish at one coin or more, and five for
    // the win.
    EXPECT_GE(Game().bonus, 1 + 5 + 5);
    EXPECT_EQ(Stored(kGame), 1);
    EXPECT_EQ(BoardScore(kGame), 1);
    EXPECT_EQ(Achieved(AchivementType::Minigame_Level), 1);

    Replay();
    // Stages are shown from 1 but stored from 0, so a stored 1 reads as stage 2.
    EXPECT_TRUE(Sees("\"Stage 2\""));
    PlayToResult();
    // An idle second game pays its single coin and leaves the stored level as it was.
    EXPECT_EQ(Game().bonus, 1);
    EXPECT_EQ(Stored(kGame), 1);
    GoHome();
}

TEST_F(FishingTest, AFirstGameWithoutACastStoresNothing) {
    OpenGame(kGame);
    PassGuide();
    // A tap this high throws no hook, so the game still counts as one without a cast.
    Do("tap " + At({0, 2}));
    EXPECT_EQ(Hook().state, HookState::Idle);
    PlayToResult();
    EXPECT_EQ(Stored(kGame), 0);
    EXPECT_EQ(BoardScore(kGame), std::nullopt);
    GoHome();
}

TEST_F(FishingTest, TheLevelSetsTheTimeAndWhatSwims) {
    struct Case {
        int level;
        float seconds;
        // In the order of FishType.
        std::vector<int> counts;
    };
    // The seconds fit 60 and five more for every five full levels: level 11 gets 60 + 2 * 5 = 70,
    // and level 20 gets 80.
    for (const Case& expected : {Case{5, 65, {7, 2, 1, 1, 0, 1}}, Case{11, 70, {12, 3, 2, 0, 0, 2}},
                                 Case{20, 80, {14, 5, 3, 4, 2, 3}}}) {
        OpenGame(kGame, expected.level);
        std::vector<int> counts(6);
        for (const Ref<FishController>& fish : Fishing().fishs) {
            ++counts[static_cast<int>(fish->fishType)];
        }
        EXPECT_EQ(counts, expected.counts);
        EXPECT_EQ(Game().maxTime, expected.seconds);
        // Of the six types, those at 0, 3 and 4 count towards the goal. At level 20 that makes 14
        // + 4 + 2 = 20.
        EXPECT_EQ(Game().maxLive, counts[0] + counts[3] + counts[4]);
        // Goes back to the house, since the next round opens the game again at another level.
        Game().OnHome();
        AwaitScene("House");
    }
}

TEST_F(FishingTest, OnlyPlainFishGetFasterWithTheLevel) {
    OpenGame(kGame, 20);
    FishSpawner& spawner = *Fishing().fishSpawner;
    for (const auto& [kind, factor] : {std::pair{"Fish", 1.5f}, {"YellowFish", 1.0f}}) {
        // With a single prefab in the list the spawner can make no other kind. A plain copy of the
        // same prefab, made without the spawner, then gives the speed to compare with.
        spawner.prefabs = {Template::Load(std::string("Prefabs/Minigames/Fishing/") + kind)};
        spawner.SpawnAnimal();
        EXPECT_FLOAT_EQ(spawner.Owner().Children().back()->Get<FishController>()->speed,
                        spawner.prefabs[0].Instantiate<FishController>()->speed * factor);
    }
}

TEST_F(FishingTest, AHaulPaysItsWorthAndABonusUnlessAJellyfishFreesIt) {
    struct Case {
        std::vector<std::string> kinds;
        int coins;
        bool isFreed = false;
    };
    // One fish is worth 1, so three that pay 7 include a bonus of 4, and five that pay 13 a bonus
    // of 8. A jellyfish on the hook turns the whole haul into nothing.
    const Case cases[] = {{{"Fish"}, 1},
                          {{"Fish", "Fish", "Boot"}, 4},
                          {{"YellowFish", "SpecialFish"}, 17},
                          {{"Fish", "Fish", "Fish"}, 7},
                          {{"Fish", "Fish", "Fish", "Fish", "Fish"}, 13},
                          {{"Squid"}, 0},
                          {{"Fish", "Squid", "Jellyfish"}, 0, true}};
    OpenGame(kGame, 1);
    for (const Case& expected : cases) {
        // The cases share one game, so the gain of each haul is measured and not the total.
        const int before = Game().bonus;
        const auto haul = Bite(expected.kinds);
        AwaitHook();
        EXPECT_EQ(Game().bonus - before, expected.coins);
        EXPECT_EQ(Hook().state, expected.isFreed ? HookState::Shock : HookState::Idle);
        for (const Ref<FishController>& fish : haul) {
            // Freed fish are active again and hang on no parent. A landed one must fail at least
            // one of these, but its object must still exist to be asked.
            EXPECT_EQ(fish->Owner().IsActive() && !fish->Owner().Parent(), expected.isFreed);
        }
    }
}

TEST_F(FishingTest, WhatIsCaughtStaysOnTheHookAndALateHaulIsNotPaid) {
    OpenGame(kGame, 1);
    const auto haul = Bite({"Fish", "Squid", "Jellyfish"});
    // Keeps the hook from coming in, so that the catch hangs there for a long time. The place is
    // measured relative to the parent, so a catch that swims off or slips would show.
    Hook().speedDraw = 0;
    const Vec2 place = haul[1]->Owner().LocalPosition();
    Do("wait 12");
    EXPECT_LT(Distance(haul[1]->Owner().LocalPosition(), place), 0.01f);
    for (const Ref<FishController>& fish : haul) {
        EXPECT_EQ(fish->state, FishState::Cached);
    }

    // Only now is the time up, with the haul still on the hook. The hook is then given a speed
    // again and comes in too late: the bonus stays at the first coin.
    Game().time = Game().maxTime;
    Hook().speed = 2;
    AwaitHook();
    EXPECT_EQ(Game().bonus, 1);
    EXPECT_EQ(Hook().state, HookState::Idle);
    EXPECT_EQ(haul[0]->state, FishState::Move);
}

TEST_F(FishingTest, OnAnyScreenEveryFishSwimsInViewAndTheHookReachesTheFarCorners) {
    for (const Vec2 size : {Vec2(1024, 768), Vec2(2560, 1080)}) {
        // The size is set before the house is entered, so that the game opens on a screen of that
        // shape.
        screenSize = size;
        EnterHouse();
        OpenGame(kGame, 1);
        const Box view = Camera::Main()->View();
        int strays = 0;
        // The condition returns false each time, so this runs for the full 15. The strays of all
        // frames are added up, and one fish outside the view for one frame is enough to fail.
        PlayUntil(
            [&] {
                strays +=
                    static_cast<int>(std::ranges::count_if(Fishing().fishs, [&](const auto& fish) {
                        return !view.Contains(fish->Position());
                    }));
                return false;
            },
            15);
        EXPECT_EQ(strays, 0) << size.x;

        // Nothing may bite, or the hook would turn back before it reaches the corner.
        Hook().Get<Collider>()->SetEnabled(false);
        for (const float x : {Game().boundX.min + 1, Game().boundX.max - 1}) {
            const Vec2 corner(x, Game().boundY.min);
            // Starts far above the limit of 0.5, so a hook that never becomes active fails the
            // test. The distance is taken while the hook is active, and its smallest value counts.
            float nearest = 1000;
            Do("tap " + At(corner));
            PlayUntil([&] {
                if (Hook().state == HookState::Active) {
                    nearest = std::min(nearest, Distance(Vec2(Hook().Position()), corner));
                }
                return Hook().state == HookState::Idle;
            });
            EXPECT_LT(nearest, 0.5f) << size.x << " at " << x;
        }
    }
}

}  // namespace
}  // namespace snug
