#pragma once

#include "game/tables/catalogue_enums.h"
#include "platform/core/object.h"

namespace snug {

class Animator;

// Makes a toy perform when it is tapped. A doll also starts or stops its lullaby.
class DollItem final : public Component {
public:
    // It is performing.
    bool isActive = false;
    Ref<Animator> animator;
    // Doll or SpaceShip.
    ToyType toyType = ToyType::Doll;
    // The lullaby is playing.
    bool isOn = false;

    void OnCreated() override;
    void OnPointerUp() override;
    void OnRemoved() override { EndLullaby(); }

private:
    Routine Perform();
    void EndLullaby();
    void PlaySound(std::string_view name);
};

}  // namespace snug
