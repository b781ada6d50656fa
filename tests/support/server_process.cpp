#include "support/server_process.h"

#include <fmt/core.h>

#include <csignal>
#include <utility>

#include "platform/core/resources.h"

namespace snug {

void ServerProcess::Start(const std::string& adminToken) {
    Kill();
    const std::string command =
        fmt::format("echo $$; SNUGGERY_ADMIN_TOKEN='{}' exec '{}/snuggery-server' --data '{}'",
                    adminToken, Resources::ProgramFolder().string(), _folder.Path().string());
    _output = popen(command.c_str(), "r");
    char url[100];
    if (!_output || std::fscanf(_output, "%d %99s", &_process, url) != 2) {
        throw std::runtime_error("snuggery-server did not start");
    }
    _apiUrl = url;
}

int ServerProcess::Terminate() {
    kill(std::exchange(_process, 0), SIGTERM);
    return pclose(_output);
}

void ServerProcess::Kill() {
    if (_process > 0) {
        kill(std::exchange(_process, 0), SIGKILL);
        pclose(_output);
    }
}

}  // namespace snug
