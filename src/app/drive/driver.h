#pragma once

#include <string_view>

#include "app/app.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/gfx/input_event.h"

namespace snug {

class Target;
struct Sighting;

// The whole game without a window, played by commands through the real input path (see
// `snuggery-drive --help`). Simulate the clock before making one.
class Driver {
public:
    // Returns with the first scene loaded.
    Driver(AppOptions options, Vec2 screenSize);

    // Runs one command. The answer has "ok", and "error" if that is false.
    Json Do(std::string_view line);
    // A command has failed, or the game has thrown.
    bool HasFailed() const;

    // Lets game time pass; each frame first waits for whatever is in flight.
    void Frames(int count = 1);
    void Play(float seconds);
    Runtime& Run() { return _app.Run(); }

private:
    using Arguments = std::string_view;

    Json Wait(Arguments arguments);
    Json Until(Arguments arguments);
    Json Tap(Arguments arguments);
    Json Press(Arguments arguments);
    Json Move(Arguments arguments);
    Json Release(Arguments arguments);
    Json Type(Arguments arguments);
    Json PressKey(Arguments arguments);
    Json Monkey(Arguments arguments);
    Json Shot(Arguments arguments);
    Json Tree(Arguments arguments);
    Json State(Arguments arguments);
    Json Player(Arguments arguments);
    Json MoveClock(Arguments arguments);

    // Waits until `look` finds a point on a match of the target, scrolling to one if need be.
    Vec2 Await(const Target& target, float seconds, std::optional<Vec2> (*look)(const Sighting&));
    void ScrollTowards(const Sighting& sighting);
    void Pointer(InputEvent::Type type, Vec2 point);
    void Slide(Vec2 to, float seconds);
    Vec2 MonkeyPoint();

    App _app;
    RandomStream _monkey;
    Vec2 _pointer{0};
    bool _hasFailed = false;
};

}  // namespace snug
