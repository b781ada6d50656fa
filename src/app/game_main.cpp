#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "app/app.h"
#include "app/command_line.h"
#include "app/settings.h"
#include "app/start_up_failure.h"
#include "platform/gfx/drawing.h"
#include "platform/gfx/window.h"
#include "platform/input/input.h"
#include "platform/io/save_store.h"
#include "platform/widgets/input_field.h"

namespace snug {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Duration = std::chrono::duration<float>;

// A little short of a frame, so that a display's own refresh sets the pace where it has one.
constexpr Duration kShortestFrame(Time::kFrame * 0.97f);
constexpr Duration kMinimisedFrame(0.1f);

// With the game's other local settings; the size is in the desktop's points.
constexpr const char* kWindowWidthKey = "WindowWidth";
constexpr const char* kWindowHeightKey = "WindowHeight";
constexpr const char* kWindowXKey = "WindowX";
constexpr const char* kWindowYKey = "WindowY";
constexpr const char* kMaximisedKey = "Maximised";
constexpr const char* kFullScreenKey = "FullScreen";

volatile std::sig_atomic_t isAskedToEnd = 0;
// What a program here gives when it cannot start.
constexpr int kFailedStartStatus = 2;

// As the player left it last time, unless the command line asks for a size (none is 0 by 0).
Window::Options LastWindow(Vec2 askedSize) {
    const SaveStore& store = SaveStore::Get();
    Window::Options options{.title = "Snuggery"};
    const bool isAsked = askedSize.x > 0;
    options.width = isAsked ? int(askedSize.x) : store.Load(kWindowWidthKey, options.width);
    options.height = isAsked ? int(askedSize.y) : store.Load(kWindowHeightKey, options.height);
    const std::optional<int> x = store.Load<int>(kWindowXKey);
    const std::optional<int> y = store.Load<int>(kWindowYKey);
    if (x && y) {
        options.position = {*x, *y};
    }
    options.maximised = store.Load(kMaximisedKey, false);
    options.fullScreen = store.Load(kFullScreenKey, false);
    return options;
}

void KeepWindow(const Window& window) {
    SaveStore& store = SaveStore::Get();
    const Window::Place place = window.WindowedPlace();
    if (place.width > 0 && place.height > 0) {
        store.Save(kWindowWidthKey, place.width);
        store.Save(kWindowHeightKey, place.height);
        store.Save(kWindowXKey, place.x);
        store.Save(kWindowYKey, place.y);
    }
    store.Save(kMaximisedKey, place.isMaximised);
    store.Save(kFullScreenKey, window.IsFullScreen());
}

void Deliver(const InputEvent& event, Runtime& runtime, Window& window) {
    using Type = InputEvent::Type;
    if (event.type == Type::KeyDown && event.key == Key::F11 && !event.isRepeat) {
        window.SetFullScreen(!window.IsFullScreen());
        KeepWindow(window);
    }
    if (event.type == Type::Quit) {
        Runtime::RequestQuit();
    } else if (event.type == Type::FocusGained || event.type == Type::FocusLost) {
        runtime.SetFocus(event.type == Type::FocusGained);
    } else if (event.type == Type::Minimised || event.type == Type::Restored) {
        runtime.SetPaused(event.type == Type::Minimised);
    }
    Input::Post(event);
}

void Play(Runtime& runtime, Window& window) {
    Runtime::Subscribe(Phase::Draw, [&window] { window.Present(); });
    bool isTyping = false;
    window.SetTextInput(isTyping);
    for (auto last = SteadyClock::now(); !isAskedToEnd && !Runtime::IsQuitRequested();) {
        const auto start = SteadyClock::now();
        window.ShowLastFrame();
        for (const InputEvent& event : window.PollEvents()) {
            Deliver(event, runtime, window);
        }
        const bool isShown = !window.IsMinimised();
        runtime.Frame(Duration(start - std::exchange(last, start)).count(), isShown);
        if (isTyping != static_cast<bool>(InputField::Focused())) {
            isTyping = !isTyping;
            window.SetTextInput(isTyping);
        }
        const Duration spent = SteadyClock::now() - start;
        std::this_thread::sleep_for((isShown ? kShortestFrame : kMinimisedFrame) - spent);
    }
    KeepWindow(window);
}

// The game, from the values on its command line to its last frame.
int Start(AppOptions& options, const std::string& data, const std::string& settings,
          const std::string& size) {
    const Vec2 sides = size.empty() ? Vec2(0) : ParseScreenSize(size);
    options.runtime.dataFolder = data.empty() ? DefaultDataFolder() : std::filesystem::path(data);
    options.runtime.settings = ReadSettings(settings);
    options.runtime.headless = false;
    // A closed terminal ends the game as a quit does, with the last change saved.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, [](int) { isAskedToEnd = 1; });
    }
    // A limit on the size of files then fails a write, as a full disk does, and is survived.
    std::signal(SIGXFSZ, SIG_IGN);
    App app(options);
    Window window(LastWindow(sides));
    const auto saveAtOnce = [&app, &window] {
        app.Run().SetPaused(true);
        KeepWindow(window);
        // What was stored in the pause, after the store's own turn.
        SaveStore::Get().Flush();
    };
    window.OnDisplayLost(saveAtOnce);
    window.SetIcon(Drawing::Load("Art/Ui/icons#tab_pets"));
    Play(app.Run(), window);
    // Taking down what another program destroyed would wait on the display for ever.
    if (window.IsGone()) {
        saveAtOnce();
        std::_Exit(0);
    }
    return 0;
}

}  // namespace
}  // namespace snug

int main(int argc, char** argv) {
    snug::SetUpMemory();
    using namespace snug;
    CLI::App commandLine("A house of pets to look after.", "snuggery");
    AppOptions options;
    std::string data;
    std::string settings;
    std::string size;
    commandLine.add_option("--data", data, "Where the game saves")->type_name("DIR");
    commandLine.add_option("--settings", settings, "JSON that overrides the game's settings")
        ->type_name("FILE");
    commandLine.add_option("--size", size, "The window's size; else as it was left, or 1280x720")
        ->type_name("WxH");
    commandLine.add_option("--scene", options.scene, "For developers: the scene to start in")
        ->check(kSceneCheck);

    return RunProgram(commandLine, argc, argv, [&] {
        try {
            return Start(options, data, settings, size);
        } catch (const std::exception& error) {
            // Nothing is left to save, and the message waits for the player: an ending signal
            // ends the game at once, as a failed start does.
            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
                std::signal(signal, [](int) { _exit(kFailedStartStatus); });
            }
            // Started from the desktop, the game has no terminal to print to.
            Window::ShowError(
                "Snuggery", StartUpFailureText(error, data.empty() ? DefaultDataFolder()
                                                                   : std::filesystem::path(data)));
            throw;
        }
    });
}
