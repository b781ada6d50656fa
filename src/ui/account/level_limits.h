#pragma once

#include "platform/widgets/text.h"

namespace snug {

// Shows how many pets and items the house takes at the player's level, and what the next one adds.
class LevelLimits final : public Component {
public:
    Ref<Text> petNumberText;
    Ref<Text> petNextNumberText;
    Ref<Text> itemNumberText;
    Ref<Text> itemNextNumberText;

    void Load();
};

}  // namespace snug
