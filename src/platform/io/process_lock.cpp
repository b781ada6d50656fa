/*
 * Holds a data folder for one process by an exclusive `flock` on a file beside the given one. The
 * constructor either gets the lock or throws a `StartProblem`.
 */
#include "platform/io/process_lock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/io/files.h"
#include "platform/io/start_problem.h"

namespace snug {

ProcessLock::ProcessLock(const std::filesystem::path& file, std::string_view holder) {
    const std::string folder = file.parent_path().string();
    try {
        MakeFolder(folder);
    } catch (const std::runtime_error&) {  // opening the lock reports it
    }
    _descriptor = OpenOwnFile(file.string() + ".lock", O_RDWR | O_CREAT);
    if (_descriptor < 0) {
        // Kept at once, since later calls may change `errno`.
        const int cause = errno;
        throw StartProblem(
            StartProblem::KindOfCause(cause, StartProblem::Kind::FolderUnusable),
            fmt::format("Cannot use the data folder {}: {}", folder, std::strerror(cause)));
    }
    // `LOCK_NB` makes a lock held elsewhere fail at once instead of waiting.
    if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(_descriptor);
        throw StartProblem(
            StartProblem::Kind::SaveInUse,
            fmt::format("Another {} is already using the data folder {}", holder, folder));
    }
}

ProcessLock::~ProcessLock() {
    // Closing gives up the lock, as the system also does when the process dies. The file stays,
    // and its presence alone locks nothing.
    close(_descriptor);
}

}  // namespace snug
