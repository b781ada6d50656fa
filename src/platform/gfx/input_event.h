#pragma once

#include <string>

#include "platform/core/math.h"

namespace snug {

// The keys that the game tells apart. Paste arrives as text.
enum class Key {
    Other,
    Escape,
    Enter,
    Tab,
    Space,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F11
};

// Something the player did to the window.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text,
        FocusGained,
        FocusLost,
        Minimised,
        Restored,
        Quit,
    };

    Type type = Type::PointerMove;
    // Pointer and wheel events: screen pixels from the lower left corner.
    Vec2 position{};
    // The mouse's left button and the first finger down are 0; further fingers count up from 1.
    int pointer = 0;
    // Notches; y is positive away from the player, x to the right.
    Vec2 wheel{};
    // KeyDown repeats while the key is held; the repeats are marked.
    Key key = Key::Other;
    bool isRepeat = false;
    // UTF-8.
    std::string text{};
};

}  // namespace snug
