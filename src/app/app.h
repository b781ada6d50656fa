#pragma once

#include <optional>
#include <string>

#include "platform/core/runtime.h"

namespace snug {

struct AppOptions {
    RuntimeOptions runtime;
    // The scene that the first frame loads: a name, or a JSON file in another content folder.
    std::string scene = "Boot";
};

// One run of the whole game, wired together: what the window, the driver and the tests all start.
// Its owner turns the frames.
class App {
public:
    // Throws, with one clear line, when the game cannot start.
    explicit App(AppOptions options);
    ~App();

    Runtime& Run() { return *_runtime; }

private:
    std::optional<Runtime> _runtime;
};

}  // namespace snug
