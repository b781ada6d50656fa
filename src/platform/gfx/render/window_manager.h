#pragma once

struct SDL_Window;

namespace snug {

// Whether the desktop can put the window over the whole of it. SDL asks the window manager to,
// and where none runs it takes the window for full screen all the same, at a size that the
// window does not have. Main thread only.
bool CanGoFullScreen(SDL_Window* window);

}  // namespace snug
