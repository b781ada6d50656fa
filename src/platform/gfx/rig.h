#pragma once

#include <string>

#include "platform/core/json.h"

namespace snug {

// The `children` of a template whose "rig" is this drawing: an object for each piece, at its pivot
// and below its parent piece, with a Sprite unless the piece is empty. Throws as Drawing::Load
// does.
Json ExpandRig(const std::string& drawingPath);

}  // namespace snug
