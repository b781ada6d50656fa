#include "support/own_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace snug {

OwnDisplay::OwnDisplay()
    : _server(popen("echo $$; exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp "
                    "2>/dev/null",
                    "r")) {
    int display = -1;
    if (_server == nullptr || std::fscanf(_server, "%d %d", &_process, &display) != 2) {
        _process = 0;
        return;
    }
    _name = ":" + std::to_string(display);
    setenv("DISPLAY", _name.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

OwnDisplay::~OwnDisplay() {
    unsetenv("DISPLAY");
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    if (_process > 0) {
        kill(_process, SIGTERM);
    }
    if (_server != nullptr) {
        pclose(_server);
    }
}

Picture OwnDisplay::Shown(unsigned long window) const {
    Display* display = XOpenDisplay(_name.c_str());
    if (display == nullptr) {
        throw std::runtime_error("cannot open " + _name);
    }
    // A window that is not whole on the screen cannot be read, which the display says as an
    // error that would otherwise end the process.
    const auto ignore = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSetErrorHandler(ignore);
    if (image == nullptr) {
        XCloseDisplay(display);
        return Picture(0, 0);
    }
    Picture picture(attributes.width, attributes.height);
    const std::span<Pixel> pixels = picture.Pixels();
    for (int y = 0; y < attributes.height; ++y) {
        // The picture's rows count from the bottom.
        const auto row = static_cast<std::size_t>(attributes.height - 1 - y) *
                         static_cast<std::size_t>(attributes.width);
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels[row + static_cast<std::size_t>(x)] = {
                static_cast<std::uint8_t>((pixel & image->red_mask) >> 16),
                static_cast<std::uint8_t>((pixel & image->green_mask) >> 8),
                static_cast<std::uint8_t>(pixel & image->blue_mask), 255};
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return picture;
}

}  // namespace snug
