#pragma once

#include "platform/core/object.h"

namespace snug {

// Experience that lies in the house until the player, or the toy robot, picks it up.
class StarItem final : public Component {
public:
    int id = 0;
    int value = 1;
    // What is seen of it, and flies to the level display.
    Ref<Object> body;

    void OnStarted() override;
    void OnPointerDown() override { OnClick(); }

    void Load(int e);
    void OnClick() { Start(Pick()); }
    // Pays when it arrives. A star is only ever picked once.
    Routine Pick();
    bool IsPicked() const { return _isPicked; }
    // True when it is in view.
    bool CheckPositionOutBound() const;

private:
    bool _isPicked = false;
};

}  // namespace snug
