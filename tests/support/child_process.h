#pragma once

#include <pwd.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace snug {

// What a started program is given.
struct ChildOptions {
    // "NAME=value" to set, or "NAME" to take away, over the test's own environment.
    std::vector<std::string> environment;
    // What it reads on its standard input, which then ends. It must fit in a pipe's buffer.
    std::string input;
    // Its standard output and standard error: each a file, or else the pipe that Output() reads.
    // One file named for both takes both, in their order.
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> errors;
    // Its standard error is the test's own, as a warning that the test does not read should be.
    bool errorsToTheTest = false;
    // Whom it runs as, where not the test's own user.
    const passwd* user = nullptr;
};

// A program that a test starts: every one that a test starts goes through here. It runs in a
// process group of its own, and what is left of the group is killed once the program has ended or
// when the object ends. The kernel kills the program itself when the thread that started it ends
// first, as a crash or a sanitizer's abort ends a test, so that it is not left holding the test's
// outputs open; so a test starts it on its own thread. What the program started in turn would
// outlive such a crash, which is why a test runs programs straight and not through a shell. It
// inherits no open file of the test's.
class ChildProcess {
public:
    using Options = ChildOptions;

    // The program is found on PATH where its name has no slash. Throws when it cannot be run.
    explicit ChildProcess(std::vector<std::string> arguments, Options options = {});
    ~ChildProcess() { Kill(); }
    ChildProcess(ChildProcess&& other) noexcept
        : _output(std::exchange(other._output, nullptr)),
          _process(std::exchange(other._process, 0)),
          _status(other._status) {}
    ChildProcess& operator=(ChildProcess&&) = delete;

    pid_t Id() const { return _process; }
    bool IsRunning() const { return _process > 0; }
    // The pipe, where one of its outputs goes there; none otherwise.
    std::FILE* Output() const { return _output; }

    // To the program alone, not to its group.
    void Signal(int signal) const;
    // Its status as `waitpid` gives it, once it has ended; what is left of its group is then
    // killed, and what it printed can still be read. None while it runs.
    std::optional<int> Ended();
    // Waits for it to end, killing it after `bound`, which is there only to end a hang. None when
    // it had to be killed.
    std::optional<int> Wait(std::chrono::seconds bound = std::chrono::minutes(5));
    // Reads its output to the end, which comes when it and all that it started close it, and
    // waits for it, unless it has ended already. The bound kills it, for a hang.
    std::pair<std::optional<int>, std::string> Finish(
        std::chrono::seconds bound = std::chrono::minutes(5));
    // Without warning, with all that it started; then waits for it.
    void Kill();

private:
    // Kills what is left of its group, and reaps it.
    int Collect();
    std::string ReadOutput();

    std::FILE* _output = nullptr;
    pid_t _process = 0;
    std::optional<int> _status;
};

// Runs the program to its end: its exit status as `waitpid` gives it, none when it hung and was
// killed, and all that it printed on both outputs, unless the options send them elsewhere.
std::pair<std::optional<int>, std::string> RunToEnd(std::vector<std::string> arguments,
                                                    ChildOptions options = {});

// Whether the status is an exit of its own with that code.
bool HasExited(const std::optional<int>& status, int code = 0);

}  // namespace snug
