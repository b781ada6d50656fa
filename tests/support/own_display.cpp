#include "support/own_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace snug {

OwnDisplay::OwnDisplay() {
    try {
        _server.emplace(StartXvfb("1024x768x24"));
    } catch (const std::runtime_error&) {
        return;
    }
    int display = -1;
    if (std::fscanf(_server->Output(), "%d", &display) != 1) {
        _server.reset();
        return;
    }
    _name = ":" + std::to_string(display);
    setenv("DISPLAY", _name.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

OwnDisplay::~OwnDisplay() {
    unsetenv("DISPLAY");
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    if (_server) {
        _server->Signal(SIGTERM);
        _server->Wait();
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

ChildProcess StartXvfb(const std::string& screen) {
    // A server that resets when its last client leaves drops a client that connects meanwhile, as
    // one of a test's tools leaving while the program under test starts; SDL then settles for a
    // driver that shows nothing.
    return ChildProcess(
        {"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        {.errors = "/dev/null"});
}

}  // namespace snug
