#pragma once

#include "platform/widgets/control.h"

namespace snug {

class Image;
class Rect;

// A value from 0 to 1 that the player drags. Each change by the player calls the operation with it;
// setting `value` calls nothing.
class Slider final : public Control {
public:
    float value = 0;
    // It has the two positions 0 and 1 alone, and a tap flips it.
    bool isSwitch = false;
    // Filled as far as the value.
    Ref<Image> fill;
    // Anchored at the centre; it travels the slider's width.
    Ref<Rect> handle;

    void OnShown() override { _shown.reset(); }
    void OnAfterFrame() override;
    void OnHold(Vec2 point, bool isInside) override;
    void OnRelease(bool isInside) override;
    bool KeepsDrag() const override { return true; }

private:
    float Travel() const;
    void Change(float to);

    // Eases after `value`.
    std::optional<float> _shown;
};

}  // namespace snug
