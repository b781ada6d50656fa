#pragma once

#include <memory>
#include <string>

#include "support/child_process.h"
#include "support/runtime_test.h"

namespace snug {

// `snuggery-server` as a process of its own, on a folder of its own. It goes by the real clock.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& adminToken = "") { Start(adminToken); }
    ~ServerProcess() { Kill(); }

    // Kills it and starts it anew: on the same data, at another address.
    void Start(const std::string& adminToken = "");
    // Without warning.
    void Kill();
    // With SIGTERM; gives the status that waiting for it gave.
    int Terminate();

    const std::string& ApiUrl() const { return _apiUrl; }
    std::filesystem::path DataFolder() const { return _folder.Path(); }

private:
    TempFolder _folder;
    std::unique_ptr<ChildProcess> _process;
    std::string _apiUrl;
};

}  // namespace snug
