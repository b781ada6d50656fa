#include "support/own_display.h"

#include <csignal>
#include <cstdlib>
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

ChildProcess StartXvfb(const std::string& screen) {
    // A server that resets when its last client leaves drops a client that connects meanwhile, as
    // one of a test's tools leaving while the program under test starts; SDL then settles for a
    // driver that shows nothing.
    return ChildProcess(
        {"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        {.errors = "/dev/null"});
}

}  // namespace snug
