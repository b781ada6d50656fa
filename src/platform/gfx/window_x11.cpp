// Xlib's names are macros, which would clash with the rest of the window's code.
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "platform/gfx/window.h"

namespace snug {
namespace {

std::function<void()>& SaveOnLoss() {
    static std::function<void()> save;
    return save;
}

// Xlib ends the process once this returns, and nothing may draw any more, so the rest of the run
// is skipped: it would only wait on a display that has gone.
int EndWithoutDisplay(Display* /*display*/) {
    Log::Error("The display has gone away: the game saves what was played, and ends");
    try {
        if (SaveOnLoss()) {
            SaveOnLoss()();
        }
    } catch (const std::exception& error) {
        Log::Error("Could not save before the end: {}", error.what());
    }
    std::_Exit(1);
}

}  // namespace

void Window::OnDisplayLost(std::function<void()> save) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") {
        SaveOnLoss() = std::move(save);
        XSetIOErrorHandler(EndWithoutDisplay);
    }
}

}  // namespace snug
