#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/runtime.h"

namespace snug {

class DevServer;

struct AppOptions {
    RuntimeOptions runtime;
    // The scene that the first frame loads: a name, or a JSON file in another content folder.
    std::string scene = "Boot";
};

// How the process keeps its memory: first thing in a main, before any thread starts.
void SetUpMemory();

// One run of the whole game, wired together: what the window, the driver and the tests all start.
// Its owner turns the frames.
class App {
public:
    // Throws, with one clear line, when the game cannot start.
    explicit App(AppOptions options);
    ~App();

    Runtime& Run() { return *_runtime; }
    // The development backend inside the process; null when the `ApiUrl` setting names another.
    DevServer* BuiltInServer() { return _server.get(); }

private:
    // Ends after the run, whose last requests it may still be answering.
    std::unique_ptr<DevServer> _server;
    std::optional<Runtime> _runtime;
    // Opens the libraries that no first frame needs, once a window has shown one.
    std::jthread _lateLibraries;
};

}  // namespace snug
