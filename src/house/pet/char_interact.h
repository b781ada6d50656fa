#pragma once

#include "game/links/live_pet.h"

namespace snug {

class CharController;

// The player's finger on a pet: a press picks it up, and a tap opens its panel.
class CharInteract final : public Component {
public:
    InteractType interactType = InteractType::None;
    // From the pet to the pointer, at the press.
    Vec2 dragOffset{0};
    // The longest press that is still a tap.
    float maxClickTime = 0.3f;

    void OnCreated() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    void OnDrag();
    void OnHold();
    void OnClick();

private:
    Ref<CharController> _character;
    bool _isMouseDown = false;
    Vec2 _holdPosition{0};
    double _pressTime = 0;
};

}  // namespace snug
