// Xlib's names are macros, which would clash with the rest of the window's code.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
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

// The window that the game shows, and what became of it, as told on whichever thread reads the
// answer to a request. Xlib's own handler would end the process at the first request made of a
// window that another program has destroyed.
struct Watched {
    std::atomic<::Window> window = 0;
    std::atomic<bool> isGone = false;
    XErrorHandler before = nullptr;
};

Watched& Watch() {
    static Watched watched;
    return watched;
}

int NoteError(Display* display, XErrorEvent* error) {
    Watched& watched = Watch();
    const bool isAboutWindow = error->resourceid == watched.window &&
                               (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (isAboutWindow && !watched.isGone.exchange(true)) {
        Log::Error(
            "Another program has destroyed the window: the game saves what was played, "
            "and ends");
    }
    // What follows is still about the window that went, or about its drawing.
    if (watched.isGone) {
        return 0;
    }
    return watched.before ? watched.before(display, error) : 0;
}

}  // namespace

void Window::WatchForDestruction(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Watched& watched = Watch();
    watched.window = info.info.x11.window;
    watched.isGone = false;
    if (const XErrorHandler before = XSetErrorHandler(NoteError); before != NoteError) {
        watched.before = before;
    }
}

bool Window::IsGone() {
    return Watch().isGone;
}

void Window::OnDisplayLost(std::function<void()> save) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") {
        SaveOnLoss() = std::move(save);
        XSetIOErrorHandler(EndWithoutDisplay);
    }
}

}  // namespace snug
