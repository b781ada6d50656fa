#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/input_event.h"

struct SDL_Window;

namespace snug {

class Drawing;

// The key that a window reports for the key of that name on the desktop ("Escape", "F11", "A"),
// whether or not the game tells it apart; none for a name that no key has.
std::optional<Key> KeyNamed(std::string_view name);

// The game's resizable window, which is the Screen for as long as it lives. Make it after the
// Runtime and let it go first. Main thread only.
class Window {
public:
    // Where a window of its own stands on the desktop, in the desktop's points, and whether it
    // covers the desktop's free room as the window manager's maximised window.
    struct Place {
        int x = 0;
        int y = 0;
        int width = 1280;
        int height = 720;
        bool isMaximised = false;
    };

    struct Options {
        std::string title;
        int width = 1280;
        int height = 720;
        // Where it was left; none puts it in the middle of the first screen. Either way a window
        // that would not fit the screen that it opens on is moved and shrunk onto it.
        std::optional<std::pair<int, int>> position;
        bool maximised = false;
        bool vsync = true;
        // Over the whole desktop; the other fields then say where to come back to.
        bool fullScreen = false;
    };

    // Throws std::runtime_error with one clear line if there is no display.
    explicit Window(const Options& options);
    ~Window();

    // What has happened since the last call. Also brings the Screen's size up to date.
    std::vector<InputEvent> PollEvents();
    // Paints the world and the overlays and shows them; does nothing while minimised. Not every
    // display waits for its refresh here, so the caller still paces the frames.
    void Present();
    // Where the last frame's pixels are still being filled on other threads, shows them: call it
    // as a frame begins, right after the wait that paces the frames.
    void ShowLastFrame();

    bool IsMinimised() const;
    bool IsFullScreen() const;
    void SetFullScreen(bool wanted);
    // What it has, or had, as a window of its own: the place to come back to from full screen,
    // and to open on next time.
    Place WindowedPlace() const;
    void SetIcon(const Drawing& drawing);
    // Brings up the device's keyboard or input method, and puts it away.
    void SetTextInput(bool wanted);
    // When the display goes away, as the desktop's session ends, `save` runs on the main thread in
    // place of the frames to come, and the process then ends with status 1.
    void OnDisplayLost(std::function<void()> save);
    // Whether another program has destroyed the window under the game. The game then gets a quit,
    // as if the player had closed it, and nothing more is shown.
    static bool IsGone();

    // For a program that fails before or without its window: the player may have started it with
    // no terminal to read. It is a window of its own, drawn with the game's fonts so that every
    // script reads; where that cannot open, the desktop's plain box, and nothing where no display
    // can show it.
    static void ShowError(const std::string& title, const std::string& message);

private:
    struct State;
    // Where the desktop is X's, notes a destroyed window in place of Xlib's end of the process.
    static void WatchForDestruction(SDL_Window* window);

    std::unique_ptr<State> _state;
};

}  // namespace snug
