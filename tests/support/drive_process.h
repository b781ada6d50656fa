#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>

namespace snug {

// `snuggery-drive` as a process of its own, playing a script on a data folder, for a test that
// ends a game as a kill does. Its answers go to a file beside the script.
class DriveProcess {
public:
    DriveProcess(const std::filesystem::path& dataFolder, const std::filesystem::path& settings,
                 const std::filesystem::path& script);
    ~DriveProcess() { Kill(); }
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    // Without warning.
    void Kill();

private:
    std::FILE* _output = nullptr;
    pid_t _process = 0;
};

}  // namespace snug
