#include "support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "support/runtime_test.h"

namespace snug {
namespace {

// Until `isDone`, for as long as a loaded machine takes; false when the bound, which only ends a
// hang, came first.
bool Eventually(const std::function<bool()>& isDone) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!isDone()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool IsGone(pid_t process) {
    return kill(process, 0) != 0 && errno == ESRCH;
}

// What a crash of the test does to the programs that it started, short of the crash: the thread
// that started one ends without ending it.
TEST(ChildProcessTest, AProgramDiesWithTheThreadThatStartedIt) {
    std::optional<ChildProcess> left;
    std::thread([&] { left.emplace(std::vector<std::string>{"sleep", "600"}); }).join();
    std::optional<int> status;
    ASSERT_TRUE(Eventually([&] { return (status = left->Ended()).has_value(); }));
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL) << *status;
}

TEST(ChildProcessTest, WhatAProgramStartedEndsWithItAndItHoldsNoFileOfTheTests) {
    int pipe[2] = {-1, -1};
    ASSERT_EQ(pipe2(pipe, 0), 0) << "one that a forgetful library left open to children";
    ChildProcess shell({"sh", "-c", "sleep 600 & echo $!; ls /proc/$$/fd; echo .; wait"});
    pid_t started = 0;
    ASSERT_EQ(std::fscanf(shell.Output(), "%d", &started), 1);
    std::string open;
    for (int descriptor = 0; std::fscanf(shell.Output(), "%d", &descriptor) == 1;) {
        open += std::to_string(descriptor) + " ";
    }
    EXPECT_EQ(open, "0 1 2 ") << "the shell's own, with the test's pipe open as " << pipe[0];
    close(pipe[0]);
    close(pipe[1]);
    shell.Kill();
    EXPECT_TRUE(Eventually([&] { return IsGone(started); })) << "what the shell started lives on";
}

TEST(ChildProcessTest, AHangIsEndedAndAFailedStartIsSaid) {
    ChildProcess hanging({"sleep", "600"});
    EXPECT_EQ(hanging.Wait(std::chrono::seconds(0)), std::nullopt);
    EXPECT_FALSE(hanging.IsRunning());
    EXPECT_THROW(ChildProcess({"/nonexistent/program"}), std::runtime_error);
    EXPECT_THROW(ChildProcess({"no-such-program-anywhere"}), std::runtime_error);
}

}  // namespace
}  // namespace snug
