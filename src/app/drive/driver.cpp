/*
 * Plays the game from lines of text and answers each in JSON. Do finds the command by its first
 * word and hands the trimmed rest to a handler, whose exceptions become failed answers. Handlers
 * that point at something take a Target off their arguments, and Await surveys the screen until a
 * usable point turns up. Pointer posts an event and plays a frame, so the game reacts before the
 * next step. The last position stays in _pointer, which slides start from and a release uses.
 */
#include "app/drive/driver.h"

#include <fmt/core.h>

#include <map>

#include "app/drive/game_state.h"
#include "app/drive/sighting.h"
#include "platform/anim/animator.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/visual.h"
#include "platform/gfx/window.h"
#include "platform/input/input.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/interface_pointer.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

using EventType = InputEvent::Type;

constexpr float kUntilSeconds = 30;
// How long a tap waits for its target to come to rest, or into the open.
constexpr float kPatienceSeconds = 4;
constexpr float kMoveSeconds = 0.4f;
constexpr float kWheelSeconds = 1;
// With the frame that the press itself plays, a tap holds the pointer down for four frames.
constexpr int kTapFrames = 3;
constexpr int kFramesBetweenLooks = 3;
constexpr int kMonkeyAimPercent = 85;
constexpr int kMonkeyDragPercent = 25;

double ReadSeconds(std::string_view text, std::optional<double> fallback = std::nullopt) {
    constexpr double kLongest = 1e9;
    const auto seconds = text.empty() ? fallback : ParseNumber<double>(text);
    // The range is tested and then negated so that NaN, which fails every comparison, is refused
    // too.
    if (!seconds || !(*seconds >= 0 && *seconds <= kLongest)) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a number of seconds", text));
    }
    return *seconds;
}

// None tells Await to look again, after a scroll or a few frames. Unlike PressPointOf, this does
// not ask whether something small lies over the middle; it only rules out what fills the screen.
std::optional<Vec2> MiddleOf(const Sighting& sighting) {
    const Ref<Popup> popup = sighting.object->GetInParents<Popup>();
    if (!sighting.IsOnScreen() || sighting.HidingList() || (popup && popup->IsAnimating())) {
        return std::nullopt;
    }
    return sighting.seen.Centre();
}

std::optional<Vec2> PressPointOf(const Sighting& sighting) {
    return sighting.PressPoint();
}

bool WouldQuit(Vec2 point) {
    const Ref<Control> control = HitInterface(point).control;
    return control && control->operation.value_or(control->Owner().name) == "Quit";
}

// The visual has to be the object's only component, so leaving such a piece out of `tree` hides no
// control or text.
bool IsRigPiece(const Object& object) {
    const Visual* visual = object.Peek<Visual>();
    return visual && visual->rigDepth > 0 && object.Components().size() == 1;
}

Json Describe(const Sighting& sighting) {
    Json::Array components;
    for (const auto& component : sighting.object->Components()) {
        components.emplace_back(component->TypeName());
    }
    Json::Array rect;
    const Box& box = sighting.box;
    // Boxes have y up, but the answer gives the top left corner with y down, as Target::Point
    // reads it. On a screen 720 high, a box from y 600 to 700 has its top at 20 and a height of
    // 100.
    for (const float number :
         {box.min.x, Screen::Size().y - box.max.y, box.Size().x, box.Size().y}) {
        rect.emplace_back(std::lround(number));
    }
    Json entry =
        Json::Object({{"name", sighting.object->name}, {"components", components}, {"rect", rect}});
    if (const std::string* text = sighting.Text()) {
        entry.Set("text", *text);
    }
    // How far a label had to shrink to fit, and whether even that was not enough.
    if (Text* label = sighting.object->Peek<Text>(); label && !label->text.empty()) {
        const TextLayout& layout = label->SetIn(Rect::BoundsOf(*sighting.object));
        entry.Set("shrunk", std::round(100 * layout.FittedSize() / label->size) / 100);
        if (layout.IsCut()) {
            entry.Set("cut", true);
        }
    }
    if (const Animator* animator = sighting.object->Peek<Animator>()) {
        entry.Set("clip", animator->State());
    }
    return entry;
}

}  // namespace

// The screen size is set before the first frame, so that frame already runs with it. Without a
// seed the monkey starts from 0.
Driver::Driver(AppOptions options, Vec2 screenSize)
    : _app(options), _monkey(options.runtime.seed.value_or(0)) {
    Screen::SetSize(int(screenSize.x), int(screenSize.y));
    Frames();
}

// An unknown command is reported as such even after a quit. A known one then fails, since Frames
// would play nothing for it, but the command that made the game quit can still succeed.
Json Driver::Do(std::string_view line) {
    static const std::map<std::string_view, Json (Driver::*)(Arguments)> kCommands = {
        {"wait", &Driver::Wait},       {"until", &Driver::Until},   {"tap", &Driver::Tap},
        {"press", &Driver::Press},     {"move", &Driver::Move},     {"release", &Driver::Release},
        {"type", &Driver::Type},       {"monkey", &Driver::Monkey}, {"shot", &Driver::Shot},
        {"tree", &Driver::Tree},       {"state", &Driver::State},   {"player", &Driver::Player},
        {"clock", &Driver::MoveClock}, {"key", &Driver::PressKey},
    };
    const std::string_view name = line.substr(0, line.find(' '));
    try {
        const auto command = kCommands.find(name);
        if (command == kCommands.end()) {
            throw std::invalid_argument(fmt::format("there is no command \"{}\"", name));
        }
        if (Runtime::IsQuitRequested()) {
            throw std::runtime_error("the game has quit");
        }
        Json answer = (this->*command->second)(Trim(line.substr(name.size())));
        answer.Set("ok", true);
        return answer;
    } catch (const std::exception& error) {
        // Nothing clears this, so one failed command marks the whole run.
        _hasFailed = true;
        return Json::Object({{"ok", false}, {"command", line}, {"error", error.what()}});
    }
}

bool Driver::HasFailed() const {
    return _hasFailed || Runtime::ExceptionCount() > 0;
}

void Driver::Frames(int count) {
    for (int i = 0; i < count && !Runtime::IsQuitRequested(); ++i) {
        _app.Run().Settle();
        _app.Run().Frame();
    }
}

// Time is rounded to whole frames, so less than half a frame plays none. The cap keeps the cast
// within int, which ends at 2147483647.
void Driver::Play(float seconds) {
    Frames(static_cast<int>(std::min(std::round(seconds / Time::kFrame), 2e9f)));
}

// A target written as a point is returned at once, untested. For others each round surveys afresh,
// because frames and scrolls move things. With 0 seconds, as `move` passes, there is one look and
// one more after each scroll.
Vec2 Driver::Await(const Target& target, float seconds,
                   std::optional<Vec2> (*look)(const Sighting&)) {
    if (const std::optional<Vec2> point = target.Point()) {
        return *point;
    }
    const double end = Time::RealNow() + seconds;
    for (int scrollsLeft = 5;;) {
        const std::vector<Sighting> matches = target.Find();
        for (const Sighting& match : matches) {
            if (const std::optional<Vec2> point = look(match)) {
                return *point;
            }
        }
        const bool isInList = !matches.empty() && matches.front().HidingList();
        // Scrolling is tried before the deadline is tested, so it can run past the time given. The
        // limit of five stops a list that never brings the target in from holding the loop for
        // good.
        if (isInList && scrollsLeft-- > 0) {
            ScrollTowards(matches.front());
        } else if (Time::RealNow() < end && !Runtime::IsQuitRequested()) {
            Frames(kFramesBetweenLooks);
        } else {
            const char* problem = matches.empty() ? "is not on screen" : "is behind something";
            throw std::runtime_error(fmt::format("{} {}", target.Spelling(), problem));
        }
    }
}

void Driver::ScrollTowards(const Sighting& sighting) {
    const Ref<ScrollView> list = sighting.HidingList();
    const Vec2 middle = Rect::ScreenBoundsOf(list->Owner()).Centre();
    // Screen pixels become canvas units and then wheel notches. If the scale were 2 and a notch 50
    // units, an object 300 pixels from the middle would need 3 notches.
    Vec2 notches = (sighting.box.Centre() - middle) / Canvas::Scale() / ScrollView::kPixelsPerNotch;
    notches[list->horizontal ? 1 : 0] = 0;
    Input::Post({.type = EventType::Wheel, .position = middle, .wheel = notches});
    // Frames played here can remove or disable the list, so it is tested again after each turn.
    // Leaving while it still moves would give the next survey boxes that are about to change.
    do {
        Play(kWheelSeconds);
    } while (list && list->IsRunning() && list->IsMoving() && !Runtime::IsQuitRequested());
}

void Driver::Pointer(EventType type, Vec2 point) {
    _pointer = point;
    Input::Post({.type = type, .position = point});
    Frames();
}

void Driver::Slide(Vec2 to, float seconds) {
    const Vec2 from = _pointer;
    const float steps = std::max(1.0f, std::round(seconds / Time::kFrame));
    // The count is a double because a float stops growing at 16777216, where adding 1 no longer
    // changes it. The last step lands on `to` itself.
    for (double step = 1; step <= steps; ++step) {
        Pointer(EventType::PointerMove, Lerp(from, to, float(step) / steps));
    }
}

Json Driver::Wait(Arguments arguments) {
    Play(float(ReadSeconds(arguments)));
    return {};
}

Json Driver::Until(Arguments arguments) {
    const Target target = Target::Take(arguments);
    Await(target, float(ReadSeconds(arguments, kUntilSeconds)), MiddleOf);
    return {};
}

Json Driver::Tap(Arguments arguments) {
    Press(arguments);
    Frames(kTapFrames);
    return Release({});
}

Json Driver::Press(Arguments arguments) {
    const Target target = Target::Take(arguments);
    // An unquoted name ends at a space, so `Buy now` would leave `now` over and fail here instead
    // of pressing `Buy`.
    if (!arguments.empty()) {
        throw std::invalid_argument(fmt::format("\"{}\" follows the target", arguments));
    }
    Pointer(EventType::PointerDown, Await(target, kPatienceSeconds, PressPointOf));
    return {};
}

// The time is read before Await, so a bad number fails before any list is scrolled. After a press,
// this drags.
Json Driver::Move(Arguments arguments) {
    const Target target = Target::Take(arguments);
    const auto seconds = float(ReadSeconds(arguments, kMoveSeconds));
    Slide(Await(target, 0, MiddleOf), seconds);
    return {};
}

Json Driver::Release(Arguments) {
    Pointer(EventType::PointerUp, _pointer);
    Frames();
    return {};
}

Json Driver::Type(Arguments arguments) {
    if (!InputField::Focused()) {
        throw std::runtime_error("no input field has the keys");
    }
    while (!arguments.empty()) {
        if (arguments.starts_with("\\n") || arguments.starts_with("\\b")) {
            const Key key = arguments[1] == 'n' ? Key::Enter : Key::Backspace;
            Input::Post({.type = EventType::KeyDown, .key = key});
            Input::Post({.type = EventType::KeyUp, .key = key});
            arguments.remove_prefix(2);
        } else {
            // The search starts at 1, so a backslash that begins neither escape is typed as itself
            // and each round takes at least one character. `ab\bc` becomes the text ab, a
            // Backspace and the text c.
            const std::string text(arguments.substr(0, arguments.find('\\', 1)));
            Input::Post({.type = EventType::Text, .text = text});
            arguments.remove_prefix(text.size());
        }
    }
    Frames();
    return {};
}

Json Driver::PressKey(Arguments arguments) {
    const std::optional<Key> key = KeyNamed(arguments);
    if (arguments.empty() || !key) {
        throw std::invalid_argument(fmt::format("there is no key named \"{}\"", arguments));
    }
    Input::Post({.type = EventType::KeyDown, .key = *key});
    Input::Post({.type = EventType::KeyUp, .key = *key});
    Frames();
    return {};
}

// Most points aim at something that takes presses; the others, and all of them when there is
// nothing to aim at, fall anywhere on the screen. A blocked object is still tried at its visible
// middle.
Vec2 Driver::MonkeyPoint() {
    std::vector<Sighting> touchable;
    if (_monkey.Int(0, 100) < kMonkeyAimPercent) {
        touchable = SurveyScreen();
        std::erase_if(touchable, [](const Sighting& one) {
            return !one.IsOnScreen() ||
                   !(one.object->Peek<Control>() || Input::IsReceiver(*one.object));
        });
    }
    if (touchable.empty()) {
        return {_monkey.Real(0, Screen::Size().x), _monkey.Real(0, Screen::Size().y)};
    }
    const Sighting& chosen = touchable[_monkey.Int(0, int(touchable.size()))];
    return chosen.PressPoint().value_or(chosen.seen.Centre());
}

Json Driver::Monkey(Arguments arguments) {
    const double start = Time::RealNow();
    for (const double end = start + ReadSeconds(arguments); Time::RealNow() < end;) {
        if (const Vec2 point = MonkeyPoint(); !WouldQuit(point)) {
            Pointer(EventType::PointerDown, point);
            if (_monkey.Int(0, 100) < kMonkeyDragPercent) {
                Slide(MonkeyPoint(), _monkey.Real(0.05f, 1));
            }
            Release({});
        }
        if (InputField::Focused()) {
            Type("Ñoño <b>猫\\b");
        }
        // After a quit, Frames plays nothing more, so the loop is left here rather than by waiting
        // for the time to run out.
        if (Runtime::IsQuitRequested()) {
            throw std::runtime_error("the game has quit");
        }
        Play(_monkey.Real(Time::kFrame, 0.5f));
    }
    return Json::Object({{"seconds", Time::RealNow() - start}});
}

Json Driver::Shot(Arguments arguments) {
    Runtime::Run(Phase::Pose);
    Screen::Capture().SavePng(arguments);
    return {};
}

Json Driver::Tree(Arguments) {
    Json::Array objects;
    for (const Sighting& sighting : SurveyScreen()) {
        const Object& object = *sighting.object;
        if (sighting.IsOnScreen() && !object.Components().empty() && !IsRigPiece(object)) {
            objects.push_back(Describe(sighting));
        }
    }
    return Json::Object({{"objects", std::move(objects)}});
}

Json Driver::State(Arguments) {
    return DescribeGame();
}

Json Driver::Player(Arguments arguments) {
    ReplacePlayer(arguments);
    Frames();
    return {};
}

// Unlike `wait`, this jumps ahead without playing the frames between. ReadSeconds refuses negative
// numbers, so the clock is not asked to go back.
Json Driver::MoveClock(Arguments arguments) {
    Clock::Advance(ReadSeconds(arguments));
    Frames();
    return {};
}

}  // namespace snug
