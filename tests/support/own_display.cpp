#include "support/own_display.h"

#include <csignal>
#include <cstdlib>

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

}  // namespace snug
