#pragma once

#include <cstdlib>

namespace snug {

// Sets one of the switches that make a device take a way of drawing or of showing frames, for as
// long as it lives. None leaves the device to choose.
class DrawingSwitch {
public:
    DrawingSwitch(const char* name, const char* value) : _name(name) {
        if (value != nullptr) {
            setenv(name, value, 1);
        }
    }
    ~DrawingSwitch() { unsetenv(_name); }
    DrawingSwitch(const DrawingSwitch&) = delete;
    DrawingSwitch& operator=(const DrawingSwitch&) = delete;

private:
    const char* _name;
};

// The programs that OpenGL draws through: "assembly", "glsl", or "none" to draw in software.
struct ProgramsSwitch : DrawingSwitch {
    explicit ProgramsSwitch(const char* programs) : DrawingSwitch("SNUGGERY_PROGRAMS", programs) {}
};

}  // namespace snug
