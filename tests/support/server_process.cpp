/*
 * Runs the server binary as a child process on the fixture's own folder and takes its address from
 * the first word that it prints.
 */
#include "support/server_process.h"

#include <stdexcept>

#include "platform/core/resources.h"

namespace snug {

void ServerProcess::Start(const std::string& adminToken) {
    Kill();
    _process = std::make_unique<ChildProcess>(
        std::vector<std::string>{(Resources::ProgramFolder() / "snuggery-server").string(),
                                 "--data", _folder.Path().string()},
        ChildOptions{.environment = {"SNUGGERY_ADMIN_TOKEN=" + adminToken},
                     .errorsToTheTest = true});
    char url[100];
    // Blocks until the child prints a word or its output ends, so the address is known once Start
    // returns. The width of 99 leaves room in the buffer for the terminating null.
    if (std::fscanf(_process->Output(), "%99s", url) != 1) {
        throw std::runtime_error("snuggery-server did not start");
    }
    _apiUrl = url;
}

int ServerProcess::Terminate() {
    _process->Signal(SIGTERM);
    const std::optional<int> status = _process->Wait();
    _process.reset();
    return status.value_or(-1);
}

void ServerProcess::Kill() {
    _process.reset();
}

}  // namespace snug
