/*
 * Settles what a falling item does when it meets the boar or the floor. Contacts apply the effect
 * and set `isDestroy`; the burst and the removal wait for `OnFrame`, so the object is not removed
 * in the middle of a physics contact. Power-ups and explosives survive a landing and can still be
 * caught from the floor, while any other item that lands costs a life.
 */
#include "minigames/fruit/fruit_fall_item.h"

#include "game/shell/tarn_manager.h"
#include "minigames/framework/minigame.h"
#include "minigames/fruit/boar_fruit_game.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace snug {

SNUG_COMPONENT(FruitFallItem, Component, SNUG_FIELDS(point, effect, burstEffect));

void FruitFallItem::OnCreated() {
    rigid = Get<Body>();
}

void FruitFallItem::Load(float gravity) {
    // Needs the body found in `OnCreated`, so the item must have been created before it is loaded.
    rigid->gravityScale = gravity;
}

void FruitFallItem::OnFrame() {
    if (isDestroy) {
        burstEffect.InstantiateAt(Position());
        Owner().Remove();
    }
}

void FruitFallItem::OnContactBegin(Collider& other) {
    // The item stays until its next frame, and further contacts before then would pay or cost a
    // life twice.
    if (isDestroy) {
        return;
    }
    if (other.Tag() == "Floor") {
        OnLanded();
        return;
    }
    // Once the result is paid, what is still in the air counts for nothing.
    const Ref<BoarFruitGame> boar = other.Owner().GetInParents<BoarFruitGame>();
    if (boar && Minigame::instance->IsPlaying()) {
        OnCaught(*boar);
    }
}

void FruitFallItem::OnCaught(BoarFruitGame& boar) {
    Minigame& game = *Minigame::instance;
    if (effect == BallFlyItemEffect::Speed) {
        TarnManager::instance->PlaySound("Collect_Item");
        boar.OnIncreaseSpeed();
    } else if (effect == BallFlyItemEffect::Explode) {
        TarnManager::instance->PlaySound("Fox_Hurt");
        boar.OnLose();
        // Takes all lives at once, while the end of the game itself follows from `OnLose` after
        // the tumble.
        game.live = 0;
    } else {
        TarnManager::instance->PlaySound("collect_item_02");
        boar.Eat();
        game.SpawnCoin(Position(), point);
        game.Earn(point);
    }
    isDestroy = true;
}

void FruitFallItem::OnLanded() {
    if (effect == BallFlyItemEffect::Speed || effect == BallFlyItemEffect::Explode) {
        // A kinematic body ignores gravity but keeps its velocity, so both velocities are cleared
        // to bring it to rest.
        rigid->isKinematic = true;
        rigid->velocity = Vec2(0);
        rigid->angularVelocity = 0;
        return;
    }
    TarnManager::instance->PlaySound("Item_Dissapear");
    // A missed fruit also ends the power-up, which has no timer of its own.
    Scene::Find<BoarFruitGame>()->ResetSpeed();
    --Minigame::instance->live;
    isDestroy = true;
}

}  // namespace snug
