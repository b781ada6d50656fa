#include "platform/gfx/window.h"

#include <clocale>

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/core/runtime.h"
#include "platform/gfx/drawing.h"
#include "platform/gfx/error_window.h"
#include "platform/gfx/render/renderer.h"
#include "platform/gfx/render/window_manager.h"
#include "platform/gfx/screen.h"

namespace snug {
namespace {

using Type = InputEvent::Type;

constexpr int kIconSide = 128;
// About two seconds of frames.
constexpr int kPollsAwaitingMaximise = 120;
// Asking the display where the window is waits for it to draw all that was sent before, as the
// last frame's pixels. So it is asked when the window has news, or after about half a second of
// frames, and whenever the place is wanted.
constexpr int kPollsBetweenPlaces = 30;
// Half a second in all, in milliseconds.
constexpr int kTriesForTheFrame = 50;
constexpr Uint32 kWaitForTheFrame = 10;

const std::map<SDL_Keycode, Key> kKeys = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},       {SDLK_SPACE, Key::Space},
    {SDLK_DELETE, Key::Delete}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},     {SDLK_END, Key::End},
    {SDLK_F11, Key::F11},
};

const std::map<int, Type> kWindowEvents = {
    {SDL_WINDOWEVENT_FOCUS_GAINED, Type::FocusGained},
    {SDL_WINDOWEVENT_FOCUS_LOST, Type::FocusLost},
};

Key KeyOf(SDL_Keycode code) {
    const auto key = kKeys.find(code);
    return key == kKeys.end() ? Key::Other : key->second;
}

InputEvent KeyEvent(const SDL_KeyboardEvent& event) {
    const bool isDown = event.state == SDL_PRESSED;
    if (isDown && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL) != 0) {
        const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
        return {.type = Type::Text, .text = pasted ? pasted.get() : ""};
    }
    return {.type = isDown ? Type::KeyDown : Type::KeyUp,
            .key = KeyOf(event.keysym.sym),
            .isRepeat = event.repeat != 0};
}

// Keeps the window's own size and place where they fit, else shrinks it and moves it in; one
// without a place of its own goes in the middle.
SDL_Rect FitInside(SDL_Rect wanted, const SDL_Rect& room, bool isPlaced) {
    wanted.w = std::max(1, std::min(wanted.w, room.w));
    wanted.h = std::max(1, std::min(wanted.h, room.h));
    if (!isPlaced) {
        wanted.x = room.x + (room.w - wanted.w) / 2;
        wanted.y = room.y + (room.h - wanted.h) / 2;
    }
    wanted.x = std::clamp(wanted.x, room.x, room.x + room.w - wanted.w);
    wanted.y = std::clamp(wanted.y, room.y, room.y + room.h - wanted.h);
    return wanted;
}

}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    return code == SDLK_UNKNOWN ? std::nullopt : std::optional(KeyOf(code));
}

struct Window::State {
    Renderer& renderer;
    SDL_Window* window = renderer.Device().NativeWindow();
    // The pointer number of each finger that is down.
    std::map<SDL_FingerID, int> fingers{};
    bool isMinimised = false;
    // Where no window manager can, the window covers the desktop by its own size and place.
    bool coversDesktop = false;
    // As it was when last seen in a window of its own; the place is the one to go back to from
    // the window manager's maximised window, too.
    Place windowed{};
    // Asked of the window manager, which answers in its own time: until then the window's size is
    // neither its own nor the maximised one.
    int pollsAwaitingMaximise = 0;
    int pollsSincePlace = 0;

    // Whether the window stands as a window of its own, neither maximised nor on the way to it.
    bool IsWindowed() const {
        const Uint32 flags = SDL_GetWindowFlags(window);
        return (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN |
                         SDL_WINDOW_MAXIMIZED)) == 0 &&
               !coversDesktop && !Window::IsGone() && pollsAwaitingMaximise == 0;
    }

    void NoteWindowedSize(bool asksPlace = true) {
        // A window that is taken away, as by another program destroying it, is seen to lose
        // its maximised state on the way.
        const Uint32 flags = SDL_GetWindowFlags(window);
        if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 ||
            coversDesktop || Window::IsGone()) {
            return;
        }
        const bool isMaximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        if (pollsAwaitingMaximise > 0 && !isMaximised) {
            --pollsAwaitingMaximise;
            return;
        }
        pollsAwaitingMaximise = 0;
        windowed.isMaximised = isMaximised;
        if (!isMaximised) {
            SDL_GetWindowSize(window, &windowed.width, &windowed.height);
            if (asksPlace) {
                NotePlace();
            }
        }
    }

    void NotePlace() {
        pollsSincePlace = 0;
        if (!PlaceOnX(window, windowed.x, windowed.y)) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        }
    }

    void Maximise() {
        SDL_MaximizeWindow(window);
        pollsAwaitingMaximise = kPollsAwaitingMaximise;
    }

    // Moves and shrinks the window onto the free room of the screen that holds most of it, or of
    // the first screen, in the middle, where it had no place.
    void FitToScreen(const std::optional<std::pair<int, int>>& position) {
        SDL_Rect wanted{0, 0, 0, 0};
        SDL_GetWindowSize(window, &wanted.w, &wanted.h);
        if (position) {
            std::tie(wanted.x, wanted.y) = *position;
        }
        const int screen = position ? SDL_GetRectDisplayIndex(&wanted) : 0;
        SDL_Rect room{};
        if (screen < 0 || SDL_GetDisplayUsableBounds(screen, &room) != 0) {
            return;
        }
        // The window manager's frame goes round the window, and must fit too. It is known once the
        // manager has framed the window, which is soon after it is shown.
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        const char* driver = SDL_GetCurrentVideoDriver();
        // A hidden window has no frame yet.
        const bool isShown = (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) == 0;
        const bool isFramed =
            isShown && driver && std::string_view(driver) == "x11" && CanGoFullScreen(window);
        // Waits only between tries: a wait after the last would hold up every start with no
        // frame to come, as the hidden window's and every one where no manager runs.
        for (int tries = isFramed ? kTriesForTheFrame : 1;; SDL_Delay(kWaitForTheFrame)) {
            SDL_PumpEvents();
            if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
                top = left = bottom = right = 0;
            }
            if (top + left + bottom + right > 0 || --tries == 0) {
                break;
            }
        }
        const SDL_Rect inner{room.x + left, room.y + top, room.w - left - right,
                             room.h - top - bottom};
        const SDL_Rect fitted = FitInside(wanted, inner, position.has_value());
        SDL_SetWindowSize(window, fitted.w, fitted.h);
        SDL_SetWindowPosition(window, fitted.x, fitted.y);
    }

    void CoverDesktop(bool wanted) {
        coversDesktop = wanted;
        SDL_Rect desktop{0, 0, windowed.width, windowed.height};
        if (!wanted || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) != 0) {
            desktop = {windowed.x, windowed.y, windowed.width, windowed.height};
        }
        SDL_SetWindowPosition(window, desktop.x, desktop.y);
        SDL_SetWindowSize(window, desktop.w, desktop.h);
    }

    void UpdateSize() const {
        const Vec2 size = renderer.Device().OutputSize();
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }

    // The mouse is reported in the desktop's points, which may each be several pixels.
    Vec2 MousePosition(int x, int y) const {
        int width = 1;
        int height = 1;
        SDL_GetWindowSize(window, &width, &height);
        return Vec2(x, height - y) * Screen::Size() / Vec2(width, height);
    }

    std::optional<InputEvent> FingerEvent(const SDL_TouchFingerEvent& event) {
        if (event.type == SDL_FINGERDOWN) {
            int pointer = 0;
            for (const auto& finger : fingers) {
                pointer = std::max(pointer, finger.second + 1);
            }
            fingers[event.fingerId] = pointer;
        }
        const auto finger = fingers.find(event.fingerId);
        if (finger == fingers.end()) {
            return std::nullopt;
        }
        InputEvent input{
            .type = event.type == SDL_FINGERDOWN ? Type::PointerDown : Type::PointerMove,
            .position = Vec2(event.x, 1 - event.y) * Screen::Size(),
            .pointer = finger->second};
        if (event.type == SDL_FINGERUP) {
            input.type = Type::PointerUp;
            fingers.erase(finger);
        }
        return input;
    }

    std::optional<InputEvent> Translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) {
                    return std::nullopt;
                }
                return InputEvent{event.button.state ? Type::PointerDown : Type::PointerUp,
                                  MousePosition(event.button.x, event.button.y)};
            case SDL_MOUSEMOTION:
                return InputEvent{Type::PointerMove, MousePosition(event.motion.x, event.motion.y)};
            case SDL_MOUSEWHEEL:
                return InputEvent{.type = Type::Wheel,
                                  .position = MousePosition(event.wheel.mouseX, event.wheel.mouseY),
                                  .wheel = {event.wheel.preciseX, event.wheel.preciseY}};
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                return FingerEvent(event.tfinger);
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return KeyEvent(event.key);
            case SDL_TEXTINPUT:
                return InputEvent{.type = Type::Text, .text = event.text.text};
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    renderer.Device().ShowAgain();
                }
                if (const auto known = kWindowEvents.find(event.window.event);
                    known != kWindowEvents.end()) {
                    return InputEvent{known->second};
                }
                return std::nullopt;
            case SDL_QUIT:
                return InputEvent{Type::Quit};
            default:
                return std::nullopt;
        }
    }
};

Window::Window(const Options& options) {
    // Fingers and the mouse each have events of their own; SDL must not pass one off as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    ScreenState& screen = Runtime::Service<ScreenState>();
    screen.renderer.reset();
    screen.renderer = std::make_unique<Renderer>(
        RenderDevice::OpenWindow(options.title, options.width, options.height, options.vsync));
    screen.hasWindow = true;
    _state = std::make_unique<State>(State{*screen.renderer});
    WatchForDestruction(_state->window);
    // Placed before it is shown, so that it never stands anywhere else; then fitted again with the
    // window manager's frame, which comes with showing.
    _state->FitToScreen(options.position);
    SDL_ShowWindow(_state->window);
    _state->FitToScreen(options.position);
    _state->NoteWindowedSize();
    // Where no window manager runs, nothing could have maximised it.
    if (options.maximised && CanGoFullScreen(_state->window)) {
        _state->windowed.isMaximised = true;
        _state->Maximise();
    }
    SetFullScreen(options.fullScreen);
    _state->UpdateSize();
}

Window::~Window() {
    if (ScreenState* screen = Runtime::ServiceIfAny<ScreenState>()) {
        screen->hasWindow = false;
        screen->renderer.reset();
    }
}

void Window::ShowError(const std::string& title, const std::string& message) {
    if (ShowErrorWindow(title, message)) {
        return;
    }
    // Without the user's locale, the box draws no letter past ASCII. The game ends after it.
    std::setlocale(LC_CTYPE, "");
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

std::vector<InputEvent> Window::PollEvents() {
    SDL_PumpEvents();
    _state->UpdateSize();
    const bool hasNews =
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0;
    _state->NoteWindowedSize(hasNews || ++_state->pollsSincePlace >= kPollsBetweenPlaces);
    std::vector<InputEvent> events;
    if (IsGone()) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        events.push_back({Type::Quit});
        return events;
    }
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (std::optional<InputEvent> input = _state->Translate(event)) {
            events.push_back(std::move(*input));
        }
    }
    // A window can come back by being restored, shown or maximised, so its state is the surer
    // guide.
    const bool isMinimised =
        (SDL_GetWindowFlags(_state->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    if (isMinimised != std::exchange(_state->isMinimised, isMinimised)) {
        events.push_back({isMinimised ? Type::Minimised : Type::Restored});
    }
    return events;
}

void Window::Present() {
    if (!IsMinimised() && !IsGone()) {
        _state->renderer.Present();
    }
}

void Window::ShowLastFrame() {
    if (!IsMinimised() && !IsGone()) {
        _state->renderer.Device().ShowPainted();
    }
}

bool Window::IsMinimised() const {
    return _state->isMinimised;
}

bool Window::IsFullScreen() const {
    return (SDL_GetWindowFlags(_state->window) & SDL_WINDOW_FULLSCREEN) != 0 ||
           _state->coversDesktop;
}

void Window::SetFullScreen(bool wanted) {
    if (wanted == IsFullScreen()) {
        return;
    }
    _state->NoteWindowedSize();
    if (_state->coversDesktop || (wanted && !CanGoFullScreen(_state->window))) {
        _state->CoverDesktop(wanted);
        _state->UpdateSize();
        return;
    }
    SDL_SetWindowFullscreen(_state->window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Not every desktop gives the window its old size back by itself.
    if (!wanted && _state->windowed.isMaximised) {
        _state->Maximise();
    } else if (!wanted && _state->windowed.width > 0) {
        SDL_SetWindowSize(_state->window, _state->windowed.width, _state->windowed.height);
    }
    _state->UpdateSize();
}

Window::Place Window::WindowedPlace() const {
    if (_state->IsWindowed()) {
        _state->NotePlace();
    }
    return _state->windowed;
}

void Window::SetIcon(const Drawing& drawing) {
    const Box bounds = drawing.Bounds();
    if (bounds.IsEmpty()) {
        return;
    }
    Bitmap icon(kIconSide, kIconSide);
    const float side = std::max(bounds.Size().x, bounds.Size().y);
    drawing.Source()->Render(Box::Around(bounds.Centre(), Vec2(side)), icon);
    icon.Unpremultiply();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        &icon.At(0, 0), kIconSide, kIconSide, 32, kIconSide * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetWindowIcon(_state->window, surface);
    SDL_FreeSurface(surface);
}

void Window::SetTextInput(bool wanted) {
    if (wanted && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
    } else if (!wanted && SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

}  // namespace snug
