#pragma once

#include <span>
#include <string_view>

#include "platform/core/math.h"

struct SDL_Window;

namespace snug {

// How a window's frames reach the screen.
enum class ShowingWay {
    // The window's back buffer is the kept frame, and only its changed parts are copied to the
    // screen: where OpenGL draws in software, each pixel spared is time saved, and the copy is as
    // quick as a swap.
    CopyParts,
    // The kept frame is a texture, drawn whole on the back buffer and swapped in step with the
    // display's refresh: what a graphics card does at no cost, and where copying parts would
    // neither wait for the refresh nor show a frame all at once.
    Swap,
};

// The way for an OpenGL driver that names its renderer so, and can or cannot copy parts.
// SNUGGERY_SHOWING=swap takes the second way on any driver, so that it can be tried anywhere.
ShowingWay ShowingWayFor(std::string_view renderer, bool canCopyParts);
// SNUGGERY_SHOWING=draw swaps too, and draws the kept frame onto the back buffer as a driver must
// that cannot copy it there.
bool IsDrawingAsked();

// Shows parts of a window's OpenGL back buffer without swapping it, so that the back buffer keeps
// all that was painted on it, frame after frame, where software OpenGL draws through the X server.
// Main thread only.
class BackBuffer {
public:
    explicit BackBuffer(SDL_Window* window);

    ShowingWay Way() const { return _copy != nullptr ? ShowingWay::CopyParts : ShowingWay::Swap; }
    // Whether, on the second way, the driver tells how many frames ago the back buffer that is to
    // be painted was shown, which it then still holds.
    bool TellsAge() const { return _glxAge != nullptr || _eglAge != nullptr; }
    // That many, or 0 when what it holds is unknown.
    int Age() const;
    // The driver's name for what draws, as it gives it.
    std::string_view Renderer() const { return _renderer; }

    // The driver sizes the back buffer anew only after a swap, to the window's size at the next
    // painting. While the window's size changes, call this before painting each frame: it swaps,
    // showing the whole frame that the back buffer holds.
    void Resize() const;
    // The window's size in pixels as the display has it at this moment, which SDL learns only
    // later, and which the driver takes at the next painting after a swap.
    Vec2 DisplayedSize() const;
    // Boxes of whole pixels, y up, of what has been painted and flushed to the device.
    void ShowParts(std::span<const Box> boxes) const;

private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                          int height);
    using GlxQuery = void (*)(void* display, unsigned long drawable, int attribute,
                              unsigned* value);
    using EglQuery = unsigned (*)(void* display, void* surface, int attribute, int* value);
    using EglCurrentSurface = void* (*)(int which);

    void FindAge(void* display, unsigned long window);

    SDL_Window* _window = nullptr;
    void* _display = nullptr;
    unsigned long _drawable = 0;
    Copy _copy = nullptr;
    GlxQuery _glxAge = nullptr;
    EglQuery _eglAge = nullptr;
    EglCurrentSurface _eglSurface = nullptr;
    void* _eglDisplay = nullptr;
    const char* _renderer = "";
};

}  // namespace snug
