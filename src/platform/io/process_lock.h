#pragma once

#include <filesystem>
#include <string_view>

namespace snug {

// A data file that one process at a time may use: holds "FILE.lock" beside it from construction
// to destruction. The system lets go of the lock however the process ends.
class ProcessLock {
public:
    // Throws one clear line, naming the folder and what `holder` is ("game", "backend"), when
    // another process holds the lock or it cannot be opened.
    ProcessLock(const std::filesystem::path& file, std::string_view holder);
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;
    ~ProcessLock();

private:
    int _descriptor;
};

}  // namespace snug
