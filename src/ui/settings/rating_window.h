#pragma once

#include "ui/common/panel.h"

namespace snug {

// Asks the player to rate the game.
class RatingWindow final : public PopupPanel {
public:
    // Once this is in the save store, the player is never asked again.
    static constexpr const char* kRatedKey = "RateUs";

    // Opens the store page, and remembers that.
    static void GoToStore();
    void Rate();
};

}  // namespace snug
