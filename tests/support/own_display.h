#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "platform/gfx/picture.h"

namespace snug {

// An X display of the test's own, with no window manager, on which this process opens its
// windows (DISPLAY is set to it, with software OpenGL) while the display lives. None where Xvfb
// cannot start; the test then skips.
class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    bool IsThere() const { return _process > 0; }
    // As DISPLAY names it: ":5".
    const std::string& Name() const { return _name; }
    // What a window of this display shows there, as the display has it once all that was asked
    // of it before is done: what a player sees. Empty where the window is not whole on the screen.
    Picture Shown(unsigned long window) const;

private:
    std::FILE* _server = nullptr;
    pid_t _process = 0;
    std::string _name;
};

}  // namespace snug
