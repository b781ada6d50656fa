/*
 * Starts a program in a process group of its own, gathers its output and status, and kills what is
 * left of the group. The constructor prepares all strings and descriptors before the fork, because
 * the child may not allocate memory. The child then turns into the program, or sends errno back
 * through a pipe that closes by itself when the program starts. `_process` is positive from the
 * fork until `Collect` reaps the child and sets it to 0. `Ended`, `Finish` and `Kill` all end
 * there, so no later call signals an id that the system may have given to another process.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace snug {
namespace {

std::filesystem::path FindProgram(const std::string& name) {
    if (name.find('/') != name.npos) {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        // With "/usr/bin:/bin" the colon is at 8, so 9 characters go and "/bin" is left. No colon
        // is found there, `min` turns npos into 4, and removing those 4 ends the loop.
        const size_t end = std::min(folders.find(':'), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(0, end)) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    throw std::runtime_error("Cannot find " + name + " on PATH");
}

// The test's environment with the changes made.
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        entries.emplace_back(*entry);
    }
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        // The '=' must follow the name directly: a change to "PATH" removes "PATH=/bin" but not
        // "PATHS=/bin". Entries added by earlier changes are removed too, so the last change to a
        // name wins.
        std::erase_if(entries, [&](const std::string& entry) {
            return entry.starts_with(name) && entry.size() > name.size() &&
                   entry[name.size()] == '=';
        });
        // Only a change with a '=' is longer than its name: "HOME" just takes the variable away,
        // while "HOME=" sets it to an empty value.
        if (change.size() > name.size()) {
            entries.push_back(change);
        }
    }
    return entries;
}

// The pointers lead into the strings themselves, which must neither change nor go away before the
// exec. The null at the end is how execve finds the end of a list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& each : strings) {
        pointers.push_back(each.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int OpenForWriting(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw std::runtime_error("Cannot write " + file.string() + ": " + std::strerror(errno));
    }
    return descriptor;
}

// Only what is safe between a fork and an exec in a program with threads. Writes errno to `failed`
// when the program cannot be run.
[[noreturn]] void BecomeTheProgram(pid_t parent, const char* program, char** arguments,
                                   char** environment, const int (&standard)[3], int failed,
                                   const passwd* user) {
    const auto fail = [failed] {
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(failed, &error, sizeof error);
        // Not `exit`, which would run the test's exit handlers and flush its copied stdio buffers
        // a second time.
        _exit(127);
    };
    setpgid(0, 0);
    // Groups first, user last: once the user id is given up, the process may no longer change its
    // groups.
    if (user &&
        (setgroups(0, nullptr) != 0 || setresgid(user->pw_gid, user->pw_gid, user->pw_gid) != 0 ||
         setresuid(user->pw_uid, user->pw_uid, user->pw_uid) != 0)) {
        fail();
    }
    // After the change of user, which clears it. A parent gone already has missed its signal.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
        fail();
    }
    if (getppid() != parent) {
        _exit(127);
    }
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        // The copy does not inherit the close-on-exec flag of the original, so it stays open in
        // the program. The test's own standard error is copied onto itself, which changes nothing.
        if (dup2(standard[descriptor], descriptor) < 0) {
            fail();
        }
    }
    // As a program started from a shell has them.
    sigset_t none;
    sigemptyset(&none);
    // Blocked signals and ignored ones both pass through an exec, so each has to be undone here.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        // This fails for SIGKILL and SIGSTOP, which cannot be changed and need no change.
        sigaction(signal, &byDefault, nullptr);
    }
    // Nothing of the test's stays open in it, however that was opened; what tells of a failed
    // start closes itself as the program starts.
    syscall(SYS_close_range, 3u, static_cast<unsigned>(failed) - 1, 0);
    // With `failed` at 9, the call before closes 3 to 8 and this one closes 10 and up.
    syscall(SYS_close_range, static_cast<unsigned>(failed) + 1, ~0u, 0);
    execve(program, arguments, environment);
    // Reached only when the exec failed, as a successful one does not return.
    fail();
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, Options options) {
    const std::string program = FindProgram(arguments.at(0)).string();
    std::vector<std::string> environment = Environment(options.environment);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> environmentPointers = Pointers(environment);

    // -1 marks a descriptor that was not opened. `output` stays so when neither stream goes to the
    // pipe.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    int failed[2] = {-1, -1};
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(failed, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("Cannot make a pipe: ") + std::strerror(errno));
    }
    // Before the program can end and leave a write to it nobody to read it.
    if (!options.input.empty()) {
        [[maybe_unused]] const ssize_t written =
            write(input[1], options.input.data(), options.input.size());
    }
    // With the last writing end closed, the program finds the end of its input after the text, or
    // at once when there is none.
    close(input[1]);
    const bool errorsToPipe = !options.errors && !options.errorsToTheTest;
    if ((!options.output || errorsToPipe) && pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("Cannot make a pipe: ") + std::strerror(errno));
    }
    int standard[3] = {input[0], output[1], output[1]};
    if (options.output) {
        standard[1] = OpenForWriting(*options.output);
    }
    if (options.errorsToTheTest) {
        standard[2] = STDERR_FILENO;
    } else if (options.errors) {
        // One file for both is opened once and shared, so both streams move the same position. Two
        // openings would each start at 0 and overwrite each other.
        standard[2] =
            options.errors == options.output ? standard[1] : OpenForWriting(*options.errors);
    }

    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        BecomeTheProgram(parent, program.c_str(), argumentPointers.data(),
                         environmentPointers.data(), standard, failed[1], options.user);
    }
    // On both sides, so that the group is there before either goes on.
    if (child > 0) {
        setpgid(child, child);
    }
    close(input[0]);
    // Without this the read below would never see the end of the pipe, since the parent itself
    // could still write to it.
    close(failed[1]);
    // The same descriptor can be here up to three times, and a second close could hit a number
    // that another thread has just been given. With both streams on a pipe at 8 the list is 8, 8,
    // 8 and becomes 8; with both in a file at 7 it is -1, 7, 7, and only 7 is closed.
    std::vector<int> given = {output[1], standard[1], standard[2]};
    std::ranges::sort(given);
    given.erase(std::unique(given.begin(), given.end()), given.end());
    for (const int descriptor : given) {
        if (descriptor > STDERR_FILENO) {
            close(descriptor);
        }
    }
    if (child < 0) {
        close(output[0]);
        close(failed[0]);
        throw std::runtime_error(std::string("Cannot start a process: ") + std::strerror(errno));
    }
    _process = child;
    int error = 0;
    // Waits until the child has either started the program, which closes the pipe and gives 0
    // bytes, or sent its errno, which gives a whole int.
    const bool hasFailed = read(failed[0], &error, sizeof error) == sizeof error;
    close(failed[0]);
    if (output[0] >= 0) {
        _output = fdopen(output[0], "r");
    }
    if (hasFailed) {
        // The destructor does not run for an object whose constructor throws, so the child and the
        // pipe are released here.
        Kill();
        throw std::runtime_error("Cannot run " + program + ": " + std::strerror(error));
    }
}

void ChildProcess::Signal(int signal) const {
    if (_process > 0) {
        kill(_process, signal);
    }
}

// Callers must first check that `_process` is positive: with 0, `kill` would strike the test's own
// group.
int ChildProcess::Collect() {
    // While it is not yet reaped its id stays its own, and so the group is the one that it made.
    kill(-_process, SIGKILL);
    int status = 0;
    waitpid(std::exchange(_process, 0), &status, 0);
    _status = status;
    return status;
}

std::string ChildProcess::ReadOutput() {
    std::string printed;
    if (_output) {
        char chunk[4096];
        for (size_t size = 0; (size = std::fread(chunk, 1, sizeof chunk, _output)) > 0;) {
            printed.append(chunk, size);
        }
        // The pipe is forgotten as it is closed, so a second call returns an empty text.
        std::fclose(std::exchange(_output, nullptr));
    }
    return printed;
}

std::optional<int> ChildProcess::Ended() {
    if (_process <= 0) {
        return std::nullopt;
    }
    // Zeroed because waitid also succeeds when the child is still running; `si_pid` left at 0 is
    // what tells the two apart.
    siginfo_t info{};
    // Seen but left unreaped, so that its group can still be named.
    if (waitid(P_PID, _process, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) {
        return std::nullopt;
    }
    return Collect();
}

std::optional<int> ChildProcess::Wait(std::chrono::seconds bound) {
    return Finish(bound).first;
}

std::pair<std::optional<int>, std::string> ChildProcess::Finish(std::chrono::seconds bound) {
    if (_process <= 0) {
        // What is left of its group went with it.
        return {_status, ReadOutput()};
    }
    // A watch that kills it only if it hangs.
    std::mutex mutex;
    std::condition_variable finished;
    bool isFinished = false;
    bool wasKilled = false;
    const pid_t process = _process;
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        // False only when the bound has passed and the program has not finished. Killing the group
        // closes its ends of the pipe, which also lets a blocked `ReadOutput` return.
        if (!finished.wait_for(lock, bound, [&] { return isFinished; })) {
            wasKilled = true;
            kill(-process, SIGKILL);
        }
    });
    const std::string printed = ReadOutput();
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped, so its id cannot be reused while the watch may still kill
    // by it. Reaping waits until the watch has been joined.
    while (waitid(P_PID, _process, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    {
        const std::lock_guard lock(mutex);
        isFinished = true;
    }
    finished.notify_one();
    watch.join();
    const int status = Collect();
    return {wasKilled ? std::nullopt : std::optional<int>(status), printed};
}

void ChildProcess::Kill() {
    if (_process > 0) {
        Collect();
    }
    if (_output) {
        std::fclose(std::exchange(_output, nullptr));
    }
}

std::pair<std::optional<int>, std::string> RunToEnd(std::vector<std::string> arguments,
                                                    ChildOptions options) {
    return ChildProcess(std::move(arguments), std::move(options)).Finish();
}

bool HasExited(const std::optional<int>& status, int code) {
    // A program ended by a signal has no exit code and gives false, as does one that hung and has
    // no status.
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

}  // namespace snug
