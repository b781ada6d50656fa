#pragma once

#include "platform/widgets/control.h"

namespace snug {

// Makes an object of the world with a collider clickable. A drag is not a click.
class TSpriteButton final : public Component {
public:
    Listeners onClick;
    // What a click calls too, on the nearest object at or above its own that has it.
    std::string operation;
    bool interactable = true;
    // It clicks on the press as well.
    bool isMouseDown = false;
    // Where the press was, in the world.
    Vec2 clickPos{0};

    void OnPointerDown() override;
    void OnPointerUp() override;
    static bool IsPointerOverUIObject();

private:
    void Click();
};

}  // namespace snug
