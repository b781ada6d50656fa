#pragma once

#include "platform/anim/animator.h"
#include "platform/widgets/button.h"

namespace snug {

// The tutorial's hand, which points at something and presses its button if the player does not.
class TutorialPanel final : public Component {
public:
    Ref<Button> okButton;
    Ref<Animator> hand;
    // What the hand follows, and whether that is part of the interface.
    Ref<Object> parent;
    bool isUI = false;

    void Load(Ref<Object> p, bool isInterface);
    void OnFrame() override;
    void Click();
    void Close() { Owner().Remove(); }

private:
    float _secondsWaited = 0;
};

}  // namespace snug
