#pragma once

#include <filesystem>
#include <optional>

#include "support/child_process.h"

namespace snug {

// `snuggery-drive` as a process of its own, playing a script on a data folder, for a test that
// ends a game as a kill does. Its answers go to a file beside the script.
class DriveProcess {
public:
    DriveProcess(const std::filesystem::path& dataFolder, const std::filesystem::path& settings,
                 const std::filesystem::path& script);

    // Without warning.
    void Kill() { _process.reset(); }

private:
    std::optional<ChildProcess> _process;
};

}  // namespace snug
