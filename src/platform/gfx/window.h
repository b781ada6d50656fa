#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/input_event.h"

namespace snug {

class Drawing;

// The game's resizable window, which is the Screen for as long as it lives. Make it after the
// Runtime and let it go first. Main thread only.
class Window {
public:
    struct Options {
        std::string title;
        int width = 1280;
        int height = 720;
        bool vsync = true;
    };

    // Throws std::runtime_error with one clear line if there is no display.
    explicit Window(const Options& options);
    ~Window();

    // What has happened since the last call. Also brings the Screen's size up to date.
    std::vector<InputEvent> PollEvents();
    // Paints the world and the overlays and shows them; does nothing while minimised. Not every
    // display waits for its refresh here, so the caller still paces the frames.
    void Present();

    bool IsMinimised() const;
    void SetIcon(const Drawing& drawing);
    // Brings up the device's keyboard or input method, and puts it away.
    void SetTextInput(bool wanted);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace snug
