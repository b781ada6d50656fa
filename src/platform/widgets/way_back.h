#pragma once

#include <vector>

#include "platform/core/object.h"

namespace snug {

class Button;

// Declares what one step back out of its object is: the first of `buttons` that is shown, as they
// are preferred (a question's cancel before its OK, which is pressed only where it is the one
// button left). Every popup and panel has one by its template; so has anything else that a player
// leaves by a button of its own, such as a drop-down's list, a neighbour's house, or a minigame,
// whose pause button it is. The panel manager's `UIManager::StepBack` is what presses it.
class WayBack final : public Component {
public:
    std::vector<Ref<Button>> buttons;
};

}  // namespace snug
