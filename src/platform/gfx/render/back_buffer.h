#pragma once

#include <span>

#include "platform/core/math.h"

struct SDL_Window;

namespace snug {

// Shows parts of a window's OpenGL back buffer without swapping it, so that the back buffer keeps
// all that was painted on it, frame after frame. Only some displays can do this; elsewhere
// nothing is shown. Main thread only.
class BackBuffer {
public:
    explicit BackBuffer(SDL_Window* window);

    bool CanShowParts() const { return _copy != nullptr; }
    // Boxes of whole pixels, y up, of what has been painted and flushed to the device.
    void ShowParts(std::span<const Box> boxes) const;

private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                          int height);

    void* _display = nullptr;
    unsigned long _drawable = 0;
    Copy _copy = nullptr;
};

}  // namespace snug
