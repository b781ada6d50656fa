#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/core/resources.h"
#include "platform/io/save_store.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

// The game's own program, in a window that nobody sees and with no sound, on a data folder of its
// own. It goes by the real clock.
class GameProgram : public testing::Test {
protected:
    ~GameProgram() override {
        if (_process > 0) {
            kill(_process, SIGKILL);
            pclose(_output);
        }
    }

    // Starts it, and returns once it has opened the save.
    void Start() {
        const std::string command = fmt::format(
            "echo $$; SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy exec '{}' "
            "--data '{}' --size 640x360 2>&1",
            (Resources::ProgramFolder() / "snuggery").string(), data.string());
        _output = popen(command.c_str(), "r");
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
        const int status = End(signal);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(signal);
        // Kept as the game ends, for the next start.
        EXPECT_EQ(SaveStore(data / "save.db").Load<int>("WindowWidth"), 640) << strsignal(signal);
    }
}

}  // namespace
}  // namespace snug
