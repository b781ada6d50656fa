#pragma once

#include <vector>

#include "platform/core/object.h"

namespace snug {

// Notes that an artist leaves on the objects of a working scene. The game does nothing with them.

// Which row of the pet table the object shows.
class PetEditor final : public Component {
public:
    int itemOrder = 0;
};

// The pet bodies that accessories are fitted to.
class LoadAccessories final : public Component {
public:
    std::vector<Ref<Object>> petBasic;
};

}  // namespace snug
