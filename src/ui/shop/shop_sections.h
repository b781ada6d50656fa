#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/gfx/drawing.h"

namespace snug {

class Image;
class ScrollView;

// The row of buttons over the shop's one long shelf. Each jumps to a section, and the one whose
// section is in view is lit.
class ShopSections final : public Component {
public:
    Ref<ScrollView> scroll;
    // The first object of each section, in the order of the buttons, which are its children.
    std::vector<Ref<Object>> starts;
    Drawing litButton;
    Drawing plainButton;

    void OnSection(int index);
    // To the section that starts with that object.
    void JumpTo(const Object& start);

    void OnFrame() override;

private:
    // The scroll position, from 1 down, at which the object is at the left of the view.
    float PositionOf(const Object& start) const;
};

}  // namespace snug
