/*
 * Sways a ball upwards until it passes `maxY`, which ends the game, or until an arrow or another
 * ball's explosion bursts it. Explode starts Burst, which plays the clip and then pays the coin
 * and applies the effect. The game keeps the list of balls, so a ball is removed through
 * RemoveBall and not directly.
 */
#include "minigames/bow/ball_fly_item.h"

#include "game/shell/tarn_manager.h"
#include "minigames/bow/arrow_item.h"
#include "minigames/bow/minigame4.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// On top of the one coin that every ball is worth.
constexpr int kBagCoins = 9;
constexpr float kSlowDown = 5;

}  // namespace

SNUG_COMPONENT(BallFlyItem, Component, SNUG_FIELDS(speedX, point, effect, explosionEffect));

void BallFlyItem::OnCreated() {
    _collider = Get<CircleCollider>();
    animator = Owner().GetInChildren<Animator>();
    minigame = Scene::Find<Minigame4>();
}

void BallFlyItem::Load(float s, float y) {
    speedY = s;
    maxY = y;
}

void BallFlyItem::OnFrame() {
    if (isExplode) {
        return;
    }
    time += Time::Delta();
    // The sine scales the sideways speed, not the place, so with a `speedX` of 2 the ball swings
    // between 0 and about 4 units to the right of its start.
    SetPosition(Vec2(Position()) + Vec2(speedX * std::sin(time), speedY) * Time::Delta());
    if (Position().y > maxY) {
        minigame->EndGame();
        minigame->RemoveBall(*this);
    }
}

void BallFlyItem::OnContactBegin(Collider& other) {
    if (other.Get<ArrowItem>()) {
        Explode();
    }
}

void BallFlyItem::Explode() {
    // `isExplode` is never cleared, so a ball hit twice still pays once.
    if (!isExplode) {
        Start(Burst());
    }
}

// Calls add up: a rise of 3 becomes 0.6, and a second call makes it 0.12.
void BallFlyItem::ReduceSpeed() {
    speedX /= kSlowDown;
    speedY /= kSlowDown;
}

Routine BallFlyItem::Burst() {
    isExplode = true;
    // An arrow that comes while the clip plays passes through without counting this ball.
    _collider->SetEnabled(false);
    if (explosionEffect) {
        explosionEffect.InstantiateAt(Position());
    }
    TarnManager::instance->PlaySound("punch_low_deep_impact_02");
    animator->Play("Explode");
    // A frame passes before the length is read, so that the animator has taken up the new clip.
    co_await NextFrame{};
    co_await Seconds{animator->Length()};

    minigame->Earn(1);
    TakeEffect();
    if (effect != BallFlyItemEffect::Explode) {
        minigame->RemoveBall(*this);
    }
}

void BallFlyItem::TakeEffect() {
    if (effect == BallFlyItemEffect::Coin) {
        TarnManager::instance->PlaySound("collect_item_02");
        // Together with the coin that Burst has paid, this makes 10.
        minigame->Earn(kBagCoins);
        minigame->SpawnCoin(Position(), point);
    } else if (effect == BallFlyItemEffect::Speed) {
        TarnManager::instance->PlaySound("Item_Appear");
        minigame->OnReduceSpeed();
    } else if (effect == BallFlyItemEffect::Explode) {
        minigame->OnExplode();
    }
}

}  // namespace snug
