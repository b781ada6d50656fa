#include "ui/shop/shop_sections.h"

#include "platform/core/registry.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_view.h"
#include "ui/common/panel.h"

namespace snug {
namespace {

// Left free before a section that is jumped to.
constexpr float kLeadIn = 20;
// A section is lit a little before it reaches the left of the view, as a share of the whole way.
constexpr float kLitEarly = 0.03f;

}  // namespace

SNUG_COMPONENT(ShopSections, Component, SNUG_FIELDS(scroll, starts, litButton, plainButton),
               SNUG_MESSAGES(OnSection));

void ShopSections::OnSection(int index) {
    PlayTapSound();
    JumpTo(*starts.at(index));
}

void ShopSections::JumpTo(const Object& start) {
    Canvas::LayOutNow();
    scroll->SetNormalizedPosition(PositionOf(start));
}

float ShopSections::PositionOf(const Object& start) const {
    const Box shelf = Rect::ScreenBoundsOf(scroll->content->Owner());
    const float travel = shelf.Size().x - Rect::ScreenBoundsOf(scroll->Owner()).Size().x;
    const float offset =
        Rect::ScreenBoundsOf(start).min.x - shelf.min.x - kLeadIn * Canvas::Scale();
    return travel > 0 ? Clamp01(1 - offset / travel) : 1;
}

void ShopSections::OnFrame() {
    size_t lit = 0;
    for (size_t index = 1; index < starts.size() && scroll->NormalizedPosition() < 1; ++index) {
        if (scroll->NormalizedPosition() <= PositionOf(*starts[index]) + kLitEarly) {
            lit = index;
        }
    }
    for (size_t index = 0; Object * button : Owner().Children()) {
        button->Peek<Image>()->drawing = index++ == lit ? litButton : plainButton;
    }
}

}  // namespace snug
