/*
 * Turns queued window events into pointer and key state for the frame, and into calls on the
 * interface and the world's objects. Post only queues; the router takes the events off in the
 * runtime's input phase and hands each to the pointer, key, wheel or focus handling. A press is
 * offered to the interface first, and to an object under it only if the interface declines; the
 * release follows the press. The pressed and released marks stay up until the next input phase.
 */
#include "platform/input/input.h"

#include <deque>
#include <map>
#include <stdexcept>

#include "platform/core/runtime.h"
#include "platform/physics/physics.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/interface_pointer.h"

namespace snug::Input {
namespace {

// In px of the canvas: how far a press may wander and still be a tap.
constexpr float kDragDistance = 18;

struct Switch {
    bool isHeld = false;
    bool wasPressed = false;
    bool wasReleased = false;

    // The marks add up until the next frame begins: a key that goes down and up within one frame
    // ends with isHeld false and both marks set. A repeated down while held changes nothing.
    void Set(bool held) {
        wasPressed |= held && !isHeld;
        wasReleased |= !held && isHeld;
        isHeld = held;
    }
    void BeginFrame() { wasPressed = wasReleased = false; }
};

// The run's input: it turns the queued events into this frame's state and callbacks.
class Router {
public:
    Router() {
        Runtime::Subscribe(Phase::Input, [this] { RunFrame(); });
    }

    std::deque<InputEvent> queue;
    Vec2 position{0};
    Switch pointer;
    std::map<Key, Switch> keys;
    bool hasDragged = false;
    bool isOnInterface = false;

private:
    using Type = InputEvent::Type;

    void RunFrame() {
        pointer.BeginFrame();
        for (auto& [key, state] : keys) {
            state.BeginFrame();
        }
        // A press or release ends the frame's events, so that each is seen where it happened.
        while (!queue.empty() && !pointer.wasPressed && !pointer.wasReleased) {
            // Down, move and up queued together take two frames: the down ends the first, and the
            // move and the up go in the second.
            const InputEvent event = std::move(queue.front());
            queue.pop_front();
            Runtime::Guard("input", [&] { Handle(event); });
        }
        if (pointer.isHeld && isOnInterface) {
            // Runs in each frame of the hold, with or without events, from the press's own frame
            // on.
            Runtime::Guard("input", [&] { _interface.Hold(position); });
        }
    }

    void Handle(const InputEvent& event) {
        switch (event.type) {
            case Type::PointerDown:
            case Type::PointerMove:
            case Type::PointerUp:
                return HandlePointer(event);
            case Type::Wheel:
                return InterfacePointer::Wheel(event.position, event.wheel);
            case Type::KeyDown:
            case Type::KeyUp:
            case Type::Text:
                return HandleKeys(event);
            case Type::FocusLost:
                return LetGo();
            default:
                return;
        }
    }

    void HandlePointer(const InputEvent& event) {
        if (event.pointer != 0) {
            return;
        }
        position = event.position;
        // The limit is scaled to screen pixels: at a scale of 2 it is 36. Once set, the mark stays
        // until the next press, even if the pointer comes back.
        if (pointer.isHeld && Distance(position, _pressPoint) > kDragDistance * Canvas::Scale()) {
            hasDragged = true;
        }
        if (event.type == Type::PointerDown && !pointer.isHeld) {
            Press();
        } else if (event.type == Type::PointerUp && pointer.isHeld) {
            // An up with nothing held does nothing, such as one that arrives after the focus was
            // lost.
            Release();
        }
    }

    void HandleKeys(const InputEvent& event) {
        const Ref<InputField> field = InputField::Focused();
        // Releases reach the key state even while a field has the focus, so that a key held from
        // before does not stay held.
        if (event.type == Type::KeyUp || (event.type == Type::KeyDown && !field)) {
            keys[event.key].Set(event.type == Type::KeyDown);
        } else if (event.type == Type::KeyDown) {
            field->OnKey(event.key);
        } else if (field) {
            field->OnText(event.text);
        }
    }

    void Press() {
        pointer.Set(true);
        _pressPoint = position;
        hasDragged = false;
        isOnInterface = _interface.Press(position);
        if (!isOnInterface) {
            _pressed = ReceiverAt(position);
        }
        if (_pressed) {
            _pressed->Notify(Callback::Pointer, [](Component& one) { one.OnPointerDown(); });
        }
    }

    void Release() {
        pointer.Set(false);
        if (isOnInterface) {
            _interface.Release(position);
        } else if (const Ref<Object> pressed = std::exchange(_pressed, nullptr)) {
            pressed->Notify(Callback::Pointer, [](Component& one) { one.OnPointerUp(); });
        }
    }

    // The releases of what is held now would go to another window.
    void LetGo() {
        for (auto& [key, state] : keys) {
            state.Set(false);
        }
        if (pointer.isHeld) {
            _interface.Cancel();
            // Set before the release, so that an object asking in OnPointerUp sees a drag and not
            // a tap.
            hasDragged = true;
            Release();
        }
    }

    InterfacePointer _interface;
    Ref<Object> _pressed;
    Vec2 _pressPoint{0};
};

Router& State() {
    return Runtime::Service<Router>();
}

Switch NamedButton(std::string_view name) {
    if (name != "Jump") {
        throw std::invalid_argument("there is no input button named " + std::string(name));
    }
    const Switch key = State().keys[Key::Space];
    // A press that the interface took counts as no press here, for as long as it is the latest
    // one.
    const Switch pointer = State().isOnInterface ? Switch{} : State().pointer;
    return {key.isHeld || pointer.isHeld, key.wasPressed || pointer.wasPressed,
            key.wasReleased || pointer.wasReleased};
}

}  // namespace

void Post(InputEvent event) {
    State().queue.push_back(std::move(event));
}

Vec2 ScreenPosition() {
    return State().position;
}

Vec2 WorldPosition() {
    return Canvas::ToWorld(Canvas::FromScreen(ScreenPosition()));
}

bool IsReceiver(const Object& object) {
    return std::ranges::any_of(object.Components(), [](const auto& component) {
        return component->IsRunning() && component->Has(Callback::Pointer);
    });
}

Ref<Object> ReceiverAt(Vec2 screenPoint) {
    const Vec2 point = Canvas::ToWorld(Canvas::FromScreen(screenPoint));
    // Colliders whose object takes no presses are passed over, so one of them listed first does
    // not block the next.
    for (const auto& collider : Physics::CollidersAt(point)) {
        if (IsReceiver(collider->Owner())) {
            return &collider->Owner();
        }
    }
    return nullptr;
}

bool IsPointerHeld() {
    return State().pointer.isHeld;
}

bool WasPointerPressed() {
    return State().pointer.wasPressed;
}

bool WasPointerReleased() {
    return State().pointer.wasReleased;
}

bool HasPointerDragged() {
    return State().hasDragged;
}

bool IsPointerOverInterface() {
    // Asks about where the pointer is now, while IsPressOnInterface keeps the answer from the
    // press.
    return static_cast<bool>(HitInterface(ScreenPosition()).object);
}

bool IsPressOnInterface() {
    return State().isOnInterface;
}

bool IsKeyHeld(Key key) {
    // A key not seen before gets an entry here, as released.
    return State().keys[key].isHeld;
}

bool WasKeyPressed(Key key) {
    return State().keys[key].wasPressed;
}

bool IsButtonHeld(std::string_view name) {
    return NamedButton(name).isHeld;
}

bool WasButtonPressed(std::string_view name) {
    return NamedButton(name).wasPressed;
}

bool WasButtonReleased(std::string_view name) {
    return NamedButton(name).wasReleased;
}

}  // namespace snug::Input
