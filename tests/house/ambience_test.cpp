/*
 * Plays the house under a simulated clock and checks its surroundings: day and night gardens, wall
 * clock, boat, parallax, animated scenery and a runner. Tests set the time or saved progress, let
 * the house run through Do or PlayUntil, and then read the state of scene objects.
 */
#include "house/ambience/decor.h"
#include "house/ambience/enviroment_manager.h"
#include "house/items/furnishings.h"
#include "platform/anim/animator.h"
#include "platform/gfx/camera.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

class Ambience : public HousePlayTest {
protected:
    void SetUp() override { EnterWithoutPets(); }

    // Changes only the time of day and keeps today's date, in the local zone.
    static void SetClock(int hour, int minute, int second = 0) {
        CalendarTime time = Clock::Now().In(Zone::Local);
        time.hour = hour;
        time.minute = minute;
        time.second = second;
        Clock::Simulate(*DateTime::From(time, Zone::Local));
    }
};

// The sky that is not up is rehearsed only in the last minute before it comes.
TEST_F(Ambience, TheGardensFollowTheClockWhileTheHouseIsOpen) {
    const EnviromentManager& gardens = *EnviromentManager::instance;
    for (const auto& [hour, minute, isDay, isTurnDue] : {std::tuple{5, 59, false, true},
                                                         {6, 0, true, false},
                                                         {12, 0, true, false},
                                                         {18, 59, true, true},
                                                         {19, 0, false, false}}) {
        SetClock(hour, minute);
        // The clock was set to second 0, so 21 seconds later it is still the same minute and the
        // expectations hold.
        Do("wait 21");
        EXPECT_EQ(gardens.gardenDayBG->IsActive(), isDay) << hour;
        EXPECT_EQ(gardens.gardenNightBG->IsActive(), !isDay) << hour;
        const Object& hidden = isDay ? *gardens.gardenNightBG : *gardens.gardenDayBG;
        EXPECT_EQ(hidden.IsRehearsedHidden(), isTurnDue) << hour << ":" << minute;
    }
}

TEST_F(Ambience, TheWallClockShowsTheTimeAndChimesOnTheHour) {
    constexpr int kRoundClock = 52;
    ClockItem& clock = *Give(kRoundClock).Get<ClockItem>();
    SetClock(15, 30, 10);
    clock.LoadTime();
    // Hands turn clockwise, which is negative here. The hour hand counts 15.5 * 30 = 465 degrees
    // without wrapping at twelve, the minute hand 30 * 6 = 180 and the second hand 10 * 6 = 60.
    EXPECT_EQ(clock.hour->LocalRotation(), -465);
    EXPECT_EQ(clock.minutes->LocalRotation(), -180);
    EXPECT_EQ(clock.second->LocalRotation(), -60);
    EXPECT_EQ(clock.Get<Animator>()->State(), "Idle");
    SetClock(16, 0);
    clock.LoadTime();
    EXPECT_EQ(clock.Get<Animator>()->State(), "Active");
}

TEST_F(Ambience, TheBoatEarnsAnOrnamentForEveryFiveFishingLevels) {
    Game().myPlayer.minigameLevels[1] = 14;
    // Saved before entering again, so that the boat is set up with the new level: 14 / 5 gives 2
    // whole ornaments.
    Game().SavePlayer();
    EnterHouse();
    const auto& ornaments = Scene::Find<BoatItem>()->levelSprites;
    EXPECT_EQ(std::ranges::count_if(ornaments, &Object::IsActive), 2);
    EXPECT_TRUE(ornaments[1]->IsActive());
}

TEST_F(Ambience, TheBackdropKeepsMoving) {
    SetClock(12, 0);
    // Applies the daytime sky at once, without waiting for the next regular check.
    EnviromentManager::instance->CheckDayNight();
    Do("wait 0.1");
    const Ref<Parallax2D> sun = Scene::Find<Parallax2D>();
    const float start = sun->Position().x;
    Camera::Main()->SetPosition(Camera::Main()->Position() - Vec3(100, 0, 0));
    Do("wait 0.1");
    // The sun follows the camera by its depth, so a move of 100 to the left shifts it by 100 *
    // depth.
    EXPECT_NEAR(sun->Position().x, start - 100 * sun->depth, 0.01);

    const auto plays = [](const Component& actor, std::string_view state) {
        return [&actor, state] { return actor.Get<Animator>()->State() == state; };
    };
    EXPECT_TRUE(PlayUntil(plays(*Scene::Find<Rain>(), "Lightning"), 21));
    EXPECT_TRUE(PlayUntil(plays(*Scene::Find<FrogObject>(), "Active")));
    EXPECT_TRUE(PlayUntil(plays(*Scene::Find<FrogObject>(), "Idle")));

    RunObject& runner = Object::Create("Runner").Add<RunObject>();
    runner.speed = -2;
    Do("wait 11");
    // Eleven seconds at -2 would end at -22, so being near -2 means that the runner was put back
    // on the way.
    EXPECT_NEAR(runner.Position().x, -2, 0.2);
}

}  // namespace
}  // namespace snug
