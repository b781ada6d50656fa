#pragma once

#include <vector>

#include "platform/core/object.h"

namespace snug {

class Button;

// Says what Escape does while its object is the frontmost open one that says so: it presses the
// first of `buttons` that is shown, as a tap would, and with none shown it waits for the player's
// own choice. Every popup and panel has one; so has anything that a player leaves by a button of
// its own, such as a neighbour's house, or a minigame, which its pause button leaves for the pause.
class WayBack final : public Component {
public:
    // As they are preferred: a question's cancel before its OK, which is pressed only where it is
    // the one button left.
    std::vector<Ref<Button>> buttons;
};

}  // namespace snug
