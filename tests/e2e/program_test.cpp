#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/core/resources.h"
#include "platform/io/database.h"
#include "platform/io/save_store.h"
#include "support/child_process.h"
#include "support/own_display.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::HasSubstr;
using testing::Not;

// The game's own programs, in a window that nobody sees and with no sound, on a data folder of
// their own. They go by the real clock.
class GameProgram : public testing::Test {
protected:
    // What starts `program` on `data`, as `user` if one is named. With no display to show it on, a
    // failed start shows no message, which would wait for the player.
    static std::pair<std::vector<std::string>, ChildOptions> Command(
        std::string_view program, const std::filesystem::path& data, const passwd* user = nullptr) {
        return {{(Resources::ProgramFolder() / program).string(), "--data", data.string()},
                {.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen",
                                 "SDL_AUDIODRIVER=dummy"},
                 .user = user}};
    }
    // The driver, on a script that ends it soon after it has started. Its errors alone come
    // through the pipe.
    static ChildProcess StartDrive(const std::filesystem::path& data, const passwd* user = nullptr,
                                   const std::string& script = "wait 1\n") {
        auto [arguments, options] = Command("snuggery-drive", data, user);
        options.input = script;
        options.output = "/dev/null";
        return ChildProcess(arguments, options);
    }
    static std::pair<std::optional<int>, std::string> Drive(const std::filesystem::path& data,
                                                            const passwd* user = nullptr) {
        return StartDrive(data, user).Finish();
    }

    // Starts the game, and returns once it has opened the save.
    void Start() {
        auto [arguments, options] = Command("snuggery", data);
        arguments.insert(arguments.end(), {"--size", "640x360"});
        _game.emplace(arguments, options);
        // A wait for the program to come up, which game time has no part in.
        const auto start = std::chrono::steady_clock::now();
        while (!std::filesystem::exists(data / "save.db-wal")) {
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Gives its exit status, as `waitpid` has it.
    std::optional<int> End(int signal) {
        _game->Signal(signal);
        const std::optional<int> status = _game->Wait();
        _game.reset();
        return status;
    }

    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";

private:
    std::optional<ChildProcess> _game;
};

TEST_F(GameProgram, AnEndingSignalSavesTheLastChangeFirst) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove_all(data);
        Start();
        EXPECT_TRUE(HasExited(End(signal))) << strsignal(signal);
        // Kept as the game ends, for the next start.
        EXPECT_EQ(SaveStore(data / "save.db").Load<int>("WindowWidth"), 640) << strsignal(signal);
    }
}

// Rights are tried as another user, since none keeps the superuser out; only the superuser can
// give a file to someone else.
TEST_F(GameProgram, AStartThatCannotSaveSaysWhyInOneLine) {
    const bool isSuperuser = geteuid() == 0;
    const passwd* nobody = getpwnam("nobody");
    ASSERT_TRUE(nobody);
    const auto own = [&](const std::filesystem::path& file, bool isOthers) {
        if (isSuperuser) {
            EXPECT_EQ(chown(file.c_str(), isOthers ? 0 : nobody->pw_uid, nobody->pw_gid), 0);
        }
    };
    chmod(folder.Path().c_str(), 0755);
    const std::filesystem::path save = data / "save.db";
    const std::filesystem::path deep = data / std::string(250, 'x') / std::string(250, 'x');
    struct Mishap {
        std::string name;
        std::function<void()> make;
        std::string told;
        bool needsSuperuser = false;
    };
    const Mishap mishaps[] = {
        {"read-only save", [&] { chmod(save.c_str(), 0400); },
         "Cannot save in " + save.string() + ": it is read-only"},
        {"another user's save", [&] { own(save, true); },
         "Cannot save in " + save.string() + ": it belongs to another user", true},
        {"another user's folder", [&] { own(data, true); },
         "Cannot use the data folder " + data.string() + ": Permission denied", true},
    };
    for (const Mishap& mishap : mishaps) {
        if (mishap.needsSuperuser && !isSuperuser) {
            continue;
        }
        std::filesystem::remove_all(data);
        Start();
        End(SIGTERM);
        own(data, false);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            own(entry.path(), false);
        }
        mishap.make();
        const auto [status, printed] = Drive(data, isSuperuser ? nobody : nullptr);
        EXPECT_TRUE(HasExited(status, 2)) << mishap.name;
        EXPECT_EQ(printed, "snuggery-drive: " + mishap.told + "\n") << mishap.name;
    }

    std::filesystem::create_directories(deep);
    const auto [status, printed] = Drive(deep);
    EXPECT_TRUE(HasExited(status, 2));
    EXPECT_THAT(printed, HasSubstr("characters, and a database's may have 504 at most\n"));
}

TEST_F(GameProgram, AnEndingSignalEndsTheGameWhileAStartUpFailureIsShown) {
    if (!HasExited(RunToEnd({"sh", "-c", "command -v Xvfb && command -v xdotool"}).first)) {
        GTEST_SKIP() << "Xvfb and xdotool are not installed";
    }
    ChildProcess display = StartXvfb("800x600x24");
    int number = -1;
    ASSERT_EQ(std::fscanf(display.Output(), "%d", &number), 1);
    const std::string shownOn = fmt::format("DISPLAY=:{}", number);
    Database(data / "save.db", "").Execute("PRAGMA user_version = 99");
    ChildProcess game({(Resources::ProgramFolder() / "snuggery").string(), "--data", data.string()},
                      {.environment = {shownOn, "SDL_AUDIODRIVER=dummy"}});
    // A wait for the message to be shown, which game time has no part in. Its name is one that
    // the search by name does not read, so each window's is asked.
    const std::vector<std::string> find = {
        "sh", "-c",
        "for w in $(xdotool search --onlyvisible --class ''); do xdotool getwindowname $w; done"};
    const auto start = std::chrono::steady_clock::now();
    while (RunToEnd(find, {.environment = {shownOn}, .errors = "/dev/null"})
               .second.find("Snuggery\n") == std::string::npos) {
        const std::optional<int> ended = game.Ended();
        ASSERT_FALSE(ended) << "the game ended before its message was shown, with status " << *ended
                            << ": " << game.Finish().second;
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    game.Signal(SIGTERM);
    const std::optional<int> status = game.Wait(std::chrono::minutes(1));
    ASSERT_TRUE(status) << "the message stayed";
    EXPECT_TRUE(HasExited(status, 2));
}

// With no display that answers, SDL would settle for drawing off the screen, where the message
// would wait for a player who cannot see it.
TEST_F(GameProgram, AStartUpFailureWithNoDisplayIsToldOnTheTerminal) {
    Database(data / "save.db", "").Execute("PRAGMA user_version = 99");
    const auto [status, printed] =
        RunToEnd({(Resources::ProgramFolder() / "snuggery").string(), "--data", data.string()},
                 {.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                  "SDL_AUDIODRIVER=dummy"}});
    EXPECT_TRUE(HasExited(status, 2)) << printed;
    EXPECT_THAT(printed, HasSubstr("snuggery: " + (data / "save.db").string() +
                                   " was saved by a newer version of the game"));
}

TEST_F(GameProgram, OfTwoGamesStartedTogetherOnANewFolderTheLaterIsToldWhy) {
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove_all(data);
        // Each plays on until it is killed, so that the first still holds the folder however
        // slowly the machine starts the second.
        ChildProcess one = StartDrive(data, nullptr, "wait 100000\n");
        ChildProcess other = StartDrive(data, nullptr, "wait 100000\n");
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (one.IsRunning() == other.IsRunning()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "both play, or both ended";
            one.Ended();
            other.Ended();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ChildProcess& later = one.IsRunning() ? other : one;
        const std::string told = later.Finish().second;
        EXPECT_EQ(told, "snuggery-drive: Another game is already using the data folder " +
                            data.string() + "\n");
    }
}

// The HTTP client's and the mixer's libraries are opened where they are first wanted, after the
// first frame: named to the loader, they and some three dozen that they need would be mapped,
// bound and initialised before it, about 13 ms of every start.
TEST(ProgramLibraries, NoGameProgramNamesTheLibrariesThatItOpensLate) {
    for (const char* program : {"snuggery", "snuggery-drive", "snuggery-bench"}) {
        const auto [status, printed] =
            RunToEnd({"readelf", "--dynamic", (Resources::ProgramFolder() / program).string()});
        ASSERT_TRUE(HasExited(status)) << printed;
        EXPECT_THAT(printed, HasSubstr("[libSDL2-2.0.so.0]")) << program;
        EXPECT_THAT(printed, Not(HasSubstr("libcurl"))) << program;
        EXPECT_THAT(printed, Not(HasSubstr("libSDL2_mixer"))) << program;
    }
}

}  // namespace
}  // namespace snug
