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
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::HasSubstr;

bool HasEndedWell(int status, int wanted = 0) {
    return WIFEXITED(status) && WEXITSTATUS(status) == wanted;
}

// Runs `command` in the shell, and gives its exit status and all that it printed.
std::pair<int, std::string> RunShell(const std::string& command) {
    std::FILE* output = popen(command.c_str(), "r");
    std::string printed;
    std::array<char, 4096> chunk{};
    for (size_t size = 0; output && (size = std::fread(chunk.data(), 1, chunk.size(), output));) {
        printed.append(chunk.data(), size);
    }
    return {output ? pclose(output) : -1, printed};
}

// The game's own programs, in a window that nobody sees and with no sound, on a data folder of
// their own. They go by the real clock.
class GameProgram : public testing::Test {
protected:
    ~GameProgram() override {
        if (_process > 0) {
            kill(_process, SIGKILL);
            pclose(_output);
        }
    }

    // The command that starts `program` on `data`, as `user` if one is named. With no display to
    // show it on, a failed start shows no message box, which would wait for the player.
    static std::string Command(std::string_view program, const std::filesystem::path& data,
                               const passwd* user = nullptr) {
        const std::string asUser = user
                                       ? fmt::format("setpriv --reuid={} --regid={} --clear-groups",
                                                     user->pw_uid, user->pw_gid)
                                       : "";
        return fmt::format(
            "{} env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
            "'{}' --data '{}' 2>&1",
            asUser, (Resources::ProgramFolder() / program).string(), data.string());
    }
    // The driver, on a script that ends it soon after it has started. It prints its errors alone.
    static std::string Drive(const std::filesystem::path& data, const passwd* user = nullptr) {
        return "printf 'wait 1\\n' | " + Command("snuggery-drive", data, user) + " >/dev/null";
    }

    // Starts the game, and returns once it has opened the save.
    void Start() {
        const std::string command = Command("snuggery", data) + " --size 640x360";
        _output = popen(("echo $$; exec " + command).c_str(), "r");
        ASSERT_TRUE(_output && std::fscanf(_output, "%d", &_process) == 1);
        // A wait for the program to come up, which game time has no part in.
        const auto start = std::chrono::steady_clock::now();
        while (!std::filesystem::exists(data / "save.db-wal")) {
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Gives its exit status, as `waitpid` has it.
    int End(int signal) {
        kill(std::exchange(_process, 0), signal);
        return pclose(_output);
    }

    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";

private:
    std::FILE* _output = nullptr;
    pid_t _process = 0;
};

TEST_F(GameProgram, AnEndingSignalSavesTheLastChangeFirst) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove_all(data);
        Start();
        EXPECT_TRUE(HasEndedWell(End(signal))) << strsignal(signal);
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
        const auto [status, printed] = RunShell(Drive(data, isSuperuser ? nobody : nullptr));
        EXPECT_TRUE(HasEndedWell(status, 2)) << mishap.name;
        EXPECT_EQ(printed, "snuggery-drive: " + mishap.told + "\n") << mishap.name;
    }

    std::filesystem::create_directories(deep);
    const auto [status, printed] = RunShell(Drive(deep));
    EXPECT_TRUE(HasEndedWell(status, 2));
    EXPECT_THAT(printed, HasSubstr("characters, and a database's may have 504 at most\n"));
}

// A process started through the shell, whose id is known, and which is ended with the test.
class Started {
public:
    explicit Started(const std::string& command)
        : _output(popen(("echo $$; exec " + command).c_str(), "r")) {
        if (!_output || std::fscanf(_output, "%d", &_process) != 1) {
            throw std::runtime_error("Cannot start: " + command);
        }
    }
    ~Started() {
        if (_process > 0) {
            kill(_process, SIGKILL);
            pclose(_output);
        }
    }
    std::FILE* Output() const { return _output; }
    pid_t Id() const { return _process; }
    // Its exit status and what it printed, once it has ended by itself; none while it runs.
    std::optional<std::string> Ended() {
        int status = 0;
        if (_process <= 0 || waitpid(_process, &status, WNOHANG) != _process) {
            return std::nullopt;
        }
        _process = 0;
        std::string printed;
        for (int c = std::fgetc(_output); c != EOF; c = std::fgetc(_output)) {
            printed += static_cast<char>(c);
        }
        std::fclose(_output);
        return fmt::format("status {}: {}", status, printed);
    }
    // Gives its exit status, as `waitpid` has it, or none when it is still there a minute later;
    // it is then killed.
    std::optional<int> End(int signal) {
        const pid_t process = std::exchange(_process, 0);
        kill(process, signal);
        int status = 0;
        const auto start = std::chrono::steady_clock::now();
        while (waitpid(process, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - start > std::chrono::minutes(1)) {
                kill(process, SIGKILL);
                waitpid(process, &status, 0);
                std::fclose(_output);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::fclose(_output);
        return status;
    }

private:
    std::FILE* _output;
    pid_t _process = 0;
};

TEST_F(GameProgram, AnEndingSignalEndsTheGameWhileAStartUpFailureIsShown) {
    if (RunShell("command -v Xvfb xdotool").first != 0) {
        GTEST_SKIP() << "Xvfb and xdotool are not installed";
    }
    Started display("Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null");
    int number = -1;
    ASSERT_EQ(std::fscanf(display.Output(), "%d", &number), 1);
    Database(data / "save.db", "").Execute("PRAGMA user_version = 99");
    Started game(fmt::format("env DISPLAY=:{} SDL_AUDIODRIVER=dummy '{}' --data '{}' 2>&1", number,
                             (Resources::ProgramFolder() / "snuggery").string(), data.string()));
    // A wait for the message to be shown, which game time has no part in. Its name is one that
    // the search by name does not read, so each window's is asked.
    const std::string find = fmt::format(
        "export DISPLAY=:{}; for w in $(xdotool search --onlyvisible --class ''); do "
        "xdotool getwindowname $w; done | grep -qx Snuggery",
        number);
    const auto start = std::chrono::steady_clock::now();
    while (RunShell(find).first != 0) {
        const std::optional<std::string> ended = game.Ended();
        ASSERT_FALSE(ended) << "the game ended before its message was shown, with " << *ended;
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::optional<int> status = game.End(SIGTERM);
    ASSERT_TRUE(status) << "the message stayed";
    EXPECT_TRUE(HasEndedWell(*status, 2));
}

TEST_F(GameProgram, OfTwoGamesStartedTogetherOnANewFolderTheLaterIsToldWhy) {
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove_all(data);
        const auto [status, printed] = RunShell(fmt::format("{0} & {0} & wait", Drive(data)));
        EXPECT_EQ(printed, "snuggery-drive: Another game is already using the data folder " +
                               data.string() + "\n");
    }
}

}  // namespace
}  // namespace snug
