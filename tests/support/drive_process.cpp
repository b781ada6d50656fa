#include "support/drive_process.h"

#include <fmt/core.h>

#include <csignal>
#include <stdexcept>
#include <utility>

#include "platform/core/resources.h"

namespace snug {

DriveProcess::DriveProcess(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& settings,
                           const std::filesystem::path& script) {
    const std::string command = fmt::format(
        "echo $$; exec '{}/snuggery-drive' --data '{}' --settings '{}' '{}' >'{}.out' 2>&1",
        Resources::ProgramFolder().string(), dataFolder.string(), settings.string(),
        script.string(), script.string());
    _output = popen(command.c_str(), "r");
    if (!_output || std::fscanf(_output, "%d", &_process) != 1) {
        throw std::runtime_error("snuggery-drive did not start");
    }
}

void DriveProcess::Kill() {
    if (_process > 0) {
        kill(std::exchange(_process, 0), SIGKILL);
        pclose(_output);
    }
}

}  // namespace snug
