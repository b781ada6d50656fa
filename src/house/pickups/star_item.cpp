#include "house/pickups/star_item.h"

#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "house/item_manager.h"
#include "house/motion.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/gfx/camera.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// It is drawn as if it lay this much nearer, so that what dropped it does not hide it.
constexpr float kLead = 3;

}  // namespace

SNUG_COMPONENT(StarItem, Component, SNUG_FIELDS(value, body), SNUG_MESSAGES(OnClick));

void StarItem::OnStarted() {
    Owner().SetZ(FloorDepth(Position().y - kLead));
}

void StarItem::Load(int e) {
    value = e * GameManager::instance->expScale;
}

Routine StarItem::Pick() {
    if (std::exchange(_isPicked, true)) {
        co_return;
    }
    Get<Animator>()->SetEnabled(false);
    Get<Collider>()->SetEnabled(false);
    const Ref<ScreensLink> screens = ScreensLink::current;
    Routine flight = FlyToDisplay(body, screens ? screens->LevelTextWorldPoint() : std::nullopt);
    // Its shadow and its sensor, now that the body has left.
    Owner().RemoveChildren();
    co_await flight;

    GameManager::instance->AddExp(value);
    ItemManager::instance->SaveSoon();
    body->Remove();
    Owner().Remove();
}

bool StarItem::CheckPositionOutBound() const {
    const Vec2 point = Camera::Main()->WorldToViewport(Position());
    return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
}

}  // namespace snug
