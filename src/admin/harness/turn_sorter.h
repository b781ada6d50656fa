#pragma once

#include "platform/core/json.h"

namespace snug {

// Orders tables by the number that their text "value" spells, largest first.
struct TurnSorter {
    // Throws for anything but two objects with such a text.
    static int Compare(const Json& x, const Json& y);
};

}  // namespace snug
