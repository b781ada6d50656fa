/*
 * A tap toggles the box between open and shut, and SetOpen brings the medicines, the clip and the
 * touch area into line with that.
 */
#include "house/items/first_aid_item.h"

#include "game/shell/tarn_manager.h"
#include "house/props/health_item.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// The touch area takes in the door, which swings to the left.
constexpr Vec2 kShutSize{4.5f, 5};
constexpr Vec2 kOpenSize{9, 5};
constexpr Vec2 kOpenOffset{-2, 0};

}  // namespace

SNUG_COMPONENT(FirstAidItem, BaseFloorItem, SNUG_FIELDS(healthItems));

void FirstAidItem::OnPointerDown() {
    // An empty list passes, so the box then takes presses as usual.
    if (std::ranges::none_of(healthItems, &HealthItem::isActive)) {
        BaseFloorItem::OnPointerDown();
    }
}

void FirstAidItem::OnClick() {
    BaseFloorItem::OnClick();
    SetOpen(!isOpen);
}

void FirstAidItem::SetOpen(bool open) {
    TarnManager::instance->PlaySound("Drag");
    isOpen = open;
    for (const Ref<HealthItem>& medicine : healthItems) {
        open ? medicine->Open() : medicine->Close();
    }
    Play(open ? "Open" : "Idle");

    BoxCollider& touchArea = *Get<BoxCollider>();
    // Open, the area reaches from -6.5 to 2.5 across; shut, from -2.25 to 2.25.
    touchArea.size = open ? kOpenSize : kShutSize;
    touchArea.offset = open ? kOpenOffset : Vec2(0);
    touchArea.Reshape();
}

}  // namespace snug
