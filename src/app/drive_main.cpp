/*
 * Runs the game from a script of commands rather than from a player's input. The command line
 * fills in the options. Then the data folder and settings are chosen, the clock is set to a
 * simulated start, and a driver is built over them. Script lines go to that driver one at a time,
 * and each answer is printed as JSON before the next line is read. The exit status tells whether
 * the driver recorded a failure.
 */
#include <fmt/core.h>

#include <unistd.h>

#include <fstream>
#include <iostream>

#include "app/app.h"
#include "app/command_line.h"
#include "app/drive/driver.h"
#include "app/settings.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"

namespace snug {
namespace {

constexpr const char* kCommands = R"(Commands, one to a line:
  wait SECONDS             let game time pass
  until TARGET [SECONDS]   until the target is on screen; 30 s at most by default
  tap TARGET               press TARGET   move TARGET [SECONDS]   release
  type TEXT                \n is Enter and \b is Backspace
  key NAME                 press and let go of a key: Escape, F11, Return, ...
  monkey SECONDS           random taps and drags
  shot FILE                a PNG of the screen
  tree                     the objects on screen
  state                    the scene, the player and the pets
  player FILE              replace the player by that JSON and reload the house
  clock SECONDS            move the clocks on
A TARGET is x,y in pixels from the top left, an object's name or a component's type (several joined
by / go from an ancestor down), or a "text on screen". #2 after it takes the third match.)";

// The data folder of a run that was given none.
struct ScratchFolder {
    // The process id keeps runs that go on side by side out of each other's folders.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / fmt::format("snuggery-drive-{}", getpid());

    ~ScratchFolder() {
        // With an error code to fill, a folder that cannot be removed does not throw out of the
        // destructor. One that was never made is no error.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

DateTime ParseStartTime(const std::string& text) {
    // No text means the present time. Text that does not fit the pattern leaves this empty and is
    // refused below.
    const auto time = text.empty() ? Clock::Now() : DateTime::Parse(text, "yyyy-MM-ddTHH:mm");
    if (!time) {
        throw std::invalid_argument("\"" + text + "\" is not a time such as 2026-04-15T10:00");
    }
    return *time;
}

int RunScript(Driver& driver, std::istream& script) {
    for (std::string line; std::getline(script, line);) {
        // Blank lines and those that start with # are passed over. The view points into `line`, so
        // it holds only until the next line is read.
        if (const std::string_view command = Trim(line); !command.empty() && command[0] != '#') {
            // The flush lets a program that feeds commands through a pipe read each answer before
            // it sends the next.
            std::cout << driver.Do(command).Dump() << std::endl;
        }
    }
    // Looked at only after the last line, so a failure the driver merely records does not stop the
    // commands after it.
    return driver.HasFailed() ? 1 : 0;
}

}  // namespace
}  // namespace snug

int main(int argc, char** argv) {
    snug::SetUpMemory();
    using namespace snug;
    CLI::App commandLine("Plays the game by a script, with no window.", "snuggery-drive");
    AppOptions options;
    std::string data;
    std::string settings;
    std::string size = "1280x720";
    std::string time;
    std::string script;
    commandLine.add_option("--data", data, "Where the game saves; by default nothing is kept")
        ->type_name("DIR");
    commandLine.add_option("--settings", settings, "JSON that overrides the game's settings")
        ->type_name("FILE");
    commandLine.add_option("--size", size, "The screen's size")->type_name("WxH");
    commandLine.add_option("--seed", options.runtime.seed, "Of the random numbers")
        ->check(kUnsigned64Check);
    commandLine.add_option("--time", time, "When the clock starts, in UTC: 2026-04-15T10:00");
    commandLine.add_option("--scene", options.scene, "The scene to start in, or its JSON file")
        ->check(kSceneCheck);
    commandLine.add_option("SCRIPT", script, "The commands; by default, standard input")
        ->check(CLI::ExistingFile);
    commandLine.footer(kCommands);

    return RunProgram(commandLine, argc, argv, [&] {
        // Declared before the driver, so destroyed after it: the folder goes only once the driver
        // has finished with it. With --data this path is not used, and that folder is kept.
        const ScratchFolder scratch;
        options.runtime.dataFolder = data.empty() ? scratch.path : std::filesystem::path(data);
        options.runtime.settings = ReadSettings(settings);
        // Comes before the driver is built, so that its start already falls at the simulated time.
        Clock::Simulate(ParseStartTime(time));
        Driver driver(options, ParseScreenSize(size));
        std::ifstream file(script);
        return RunScript(driver, script.empty() ? std::cin : file);
    });
}
