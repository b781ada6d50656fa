#pragma once

#include <optional>
#include <string>

#include "platform/gfx/picture.h"
#include "support/child_process.h"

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

    bool IsThere() const { return _server.has_value(); }
    // As DISPLAY names it: ":5".
    const std::string& Name() const { return _name; }
    // What a window of this display shows there, as the display has it once all that was asked
    // of it before is done: what a player sees. Empty where the window is not whole on the screen.
    Picture Shown(unsigned long window) const;

private:
    std::optional<ChildProcess> _server;
    std::string _name;
};

// Xvfb on the first display that is free, which it prints as its first line, and which stays
// whole however its clients come and go.
ChildProcess StartXvfb(const std::string& screen);

}  // namespace snug
