#pragma once

#include "platform/core/enum.h"

namespace snug {

// Which way a walker faces. Its name ends the names of clips, as in "Run_L".
SNUG_ENUM(Direction, R, D, L, U, RU, RD, LU, LD);

}  // namespace snug
