/*
 * Flies an arrow, counts the balls that it touches and pays a bonus for them at the end. Load
 * gives the body its velocity and must run before the first OnFrame, which reads that body. Settle
 * runs once, just before the arrow is removed.
 */
#include "minigames/bow/arrow_item.h"

#include "minigames/bow/ball_fly_item.h"
#include "minigames/framework/combo.h"
#include "minigames/framework/minigame.h"
#include "platform/core/angle.h"
#include "platform/core/registry.h"
#include "platform/gfx/camera.h"
#include "platform/physics/physics.h"

namespace snug {
namespace {

// Its flight ends beyond this x, or this near the bottom of the view.
constexpr float kRightEnd = 16;
constexpr float kGroundHeight = 0.5f;
// For 1, 2, 3 and more balls.
constexpr int kComboCoins[] = {0, 3, 10, 20};

}  // namespace

SNUG_COMPONENT(ArrowItem, Component, SNUG_FIELDS(bonuses));

void ArrowItem::Load(float speed, float angle) {
    _body = Get<Body>();
    _body->velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    Owner().SetRotation(glm::degrees(angle));
}

void ArrowItem::OnFrame() {
    // Points the arrow along its present velocity, so it turns as its path bends.
    Owner().SetRotation(AngleOf(_body->velocity));
    if (Position().x > kRightEnd || Position().y < Camera::Main()->View().min.y + kGroundHeight) {
        Settle();
        Owner().Remove();
    }
}

void ArrowItem::OnContactBegin(Collider& other) {
    if (other.Get<BallFlyItem>()) {
        ++number;
    }
}

void ArrowItem::Settle() {
    if (number == 0) {
        return;
    }
    if (number > 1) {
        PlayComboSound(number);
    }
    ShowCombo(bonuses, number, Vec3(0));
    // Two balls bring 3 coins and five bring 20, while a single one brings none but still gets its
    // pop-up.
    value = ForCombo(kComboCoins, number);
    Minigame::instance->Earn(value);
}

}  // namespace snug
