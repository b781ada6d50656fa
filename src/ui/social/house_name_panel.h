#pragma once

#include "platform/widgets/input_field.h"
#include "ui/common/panel.h"

namespace snug {

// Renames the house, whose name is the player's.
class HouseNamePanel final : public PopupPanel {
public:
    Ref<InputField> input;

    void OnStarted() override;
    void OnSubmit();
};

}  // namespace snug
