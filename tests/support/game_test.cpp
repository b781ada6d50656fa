/*
 * Starts the game through a `Driver` and plays it with text commands. `Do` and `Try` pass commands
 * on, the first throwing on a failed answer and the second returning false, while `PlayUntil`
 * steps the driver frame by frame. `Launch` or `EnterHouse` must come first, since `driver` is
 * empty until then.
 */
#include "support/game_test.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/scene.h"
#include "platform/core/text.h"
#include "platform/io/settings_file.h"
#include "ui/ui_manager.h"

namespace snug {

GameTest::GameTest() {
    options.runtime.dataFolder = folder.Path() / "data";
    options.runtime.contentFolders = TestContentFolders();
    options.runtime.settings = ReadSettings();
    // To try another game: --gtest_random_seed=N.
    options.runtime.seed = std::max(GTEST_FLAG_GET(random_seed), 1);
    Clock::Simulate(TestStartTime());
}

void GameTest::Launch() {
    driver.reset();
    driver.emplace(options, screenSize);
}

void GameTest::EnterHouse() {
    Launch();
    AwaitScene("House");
    if (Sees("OnQuickLogin")) {
        Do("tap OnQuickLogin");
    }
    // A login may load the house again.
    Do("wait 3");
    AwaitScene("House");
}

void GameTest::AwaitScene(std::string_view name) {
    // The name alone is not enough, as it can match while the manager still reports a load.
    if (!PlayUntil(
            [&] { return Scene::Name() == name && !TarnManager::instance->IsLoadingScene(); })) {
        throw std::runtime_error(fmt::format("the scene {} did not load", name));
    }
}

GameManager& GameTest::Game() {
    return *GameManager::instance;
}

UIManager& GameTest::Screens() {
    return *UIManager::instance;
}

Json GameTest::Do(std::string_view script) {
    Json answer;
    // Lines are trimmed, so a script may be indented. One with nothing but blank and # lines
    // returns a default Json.
    for (const std::string_view line : Split(script, '\n')) {
        if (const std::string_view command = Trim(line); !command.empty() && command[0] != '#') {
            answer = driver->Do(command);
            if (!answer["ok"].AsBool()) {
                throw std::runtime_error(answer.Dump());
            }
        }
    }
    return answer;
}

bool GameTest::Try(std::string_view command) {
    return driver->Do(command)["ok"].AsBool();
}

bool GameTest::PlayUntil(const std::function<bool()>& done, float seconds) {
    // `done` is asked before the clock, so a condition that already holds costs no frame and
    // counts even with `seconds` at 0.
    for (const double end = Time::RealNow() + seconds; !done(); driver->Frames()) {
        if (Time::RealNow() >= end || Runtime::IsQuitRequested()) {
            return false;
        }
    }
    return true;
}

}  // namespace snug
