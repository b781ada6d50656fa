#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/drive/driver.h"
#include "support/runtime_test.h"

namespace snug {

class GameManager;
class UIManager;

// A test that plays the whole game by the driver's commands (see `snuggery-drive --help`), on
// simulated time and an empty data folder. The game's own objects may be looked at in between.
class GameTest : public testing::Test {
protected:
    GameTest();

    // Starts the game with `options`. One that is running quits first, and its saves stay.
    void Launch();
    // The same, and then on into the house, by the quick login if that is asked for.
    void EnterHouse();
    // Lets a change of scene run to its end.
    void AwaitScene(std::string_view name);

    // Runs commands, one to a line, and returns the last answer. One that fails ends the test.
    Json Do(std::string_view script);
    // Runs one command that may fail.
    bool Try(std::string_view command);
    bool Sees(std::string_view target) { return Try("until " + std::string(target) + " 0"); }
    Json State() { return Do("state"); }
    Json Player() { return State()["player"]; }
    // The running game's own managers.
    static GameManager& Game();
    static UIManager& Screens();
    // False when `done` still does not hold after that much game time.
    bool PlayUntil(const std::function<bool()>& done, float seconds = 30);

    TempFolder folder;
    AppOptions options;
    Vec2 screenSize{1280, 720};
    std::optional<Driver> driver;
};

}  // namespace snug
