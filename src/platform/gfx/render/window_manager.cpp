/*
 * Asks the X server about a window through the handles that SDL gives out; on any other video
 * system the answers are fixed, true for full screen and false for a place.
 */
#include "platform/gfx/render/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace snug {

bool CanGoFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    // With True the atom is looked up and not created, so None means that no client has named it
    // yet and no manager can have set the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    // Reads at most one 32-bit item of type window; where the root lacks the property, `count`
    // comes back as 0.
    XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                       &format, &count, &left, &value);
    const bool hasManager = value != nullptr && count == 1;
    if (value != nullptr) {
        XFree(value);
    }
    return hasManager;
}

bool PlaceOnX(SDL_Window* window, int& x, int& y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    ::Window child = 0;
    return XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0,
                                 &x, &y, &child) != 0;
}

}  // namespace snug
