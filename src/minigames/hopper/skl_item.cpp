/*
 * Handles a pickup that reacts to one kind of visitor. A touch plays its animation, sends the
 * configured messages, pays its coins and makes its sound. Removal is separate and waits for the
 * Vanish message.
 */
#include "minigames/hopper/skl_item.h"

#include "game/shell/tarn_manager.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace snug::Skyleap {

SNUG_COMPONENT(SKLItem, Component, SNUG_FIELDS(hitTargetTag, touchFunctions, soundHit, coin),
               SNUG_MESSAGES(Vanish));

void SKLItem::OnCreated() {
    animator = Get<Animator>();
    col = Get<CircleCollider>();
}

void SKLItem::OnContactBegin(Collider& other) {
    if (other.Tag() != hitTargetTag) {
        return;
    }
    animator->Play("Active");
    // The object stays for its animation, so the collider is switched off to keep it from being
    // collected twice.
    col->SetEnabled(false);
    for (const Types::TouchFunction& touch : touchFunctions) {
        const Ref<Object> target = Scene::FindWithTag(touch.targetTag);
        // A message with an empty tag or no matching object is skipped, and the rest are still
        // sent.
        if (target && !touch.targetTag.empty()) {
            target->Send(touch.functionName, touch.functionParameter);
        }
    }
    if (coin != 0) {
        Minigame::instance->Earn(coin);
        Minigame::instance->SpawnCoin(Position(), coin);
    }
    TarnManager::instance->PlaySoundClip(soundHit);
}

Routine SKLItem::Vanish() {
    // The object remains in the scene for one more second after the message.
    co_await Seconds{1};
    Owner().Remove();
}

}  // namespace snug::Skyleap
