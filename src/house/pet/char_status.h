#pragma once

#include "game/tables/pet_stat.h"
#include "platform/core/object.h"

namespace snug {

class Sprite;

// The bubble above a pet: the icon of a need, and a bar of how full it is.
class CharStatus final : public Component {
public:
    Ref<Sprite> progress;
    Ref<Sprite> icon;

    void SetProgress(float share);
    void Load(StatValueType need);
};

}  // namespace snug
