#pragma once

struct SDL_Window;

namespace snug {

// Whether the desktop can put the window over the whole of it. SDL asks the window manager to,
// and where none runs it takes the window for full screen all the same, at a size that the
// window does not have. Main thread only.
bool CanGoFullScreen(SDL_Window* window);

// Where X has the window's own pixels on the screen, into `x` and `y`; false where the window is
// not on X. SDL misses a move to the screen's corner when it is the first that the window sees.
// Main thread only.
bool PlaceOnX(SDL_Window* window, int& x, int& y);

}  // namespace snug
