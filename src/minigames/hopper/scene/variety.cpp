/*
 * Draws a random colour for a sprite, and a random speed and starting place for an animator, once
 * when each component starts.
 */
#include "minigames/hopper/scene/variety.h"

#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/gfx/sprite.h"

namespace snug::Skyleap {

SNUG_COMPONENT(SKLRandomSpriteColor, Component, SNUG_FIELDS(colors));
SNUG_COMPONENT(SKLRandomizeAnimation, Component, SNUG_FIELDS(randomSpeed, randomOffset));

void SKLRandomSpriteColor::OnStarted() {
    // With no colours listed, the sprite keeps its own.
    if (!colors.empty()) {
        Get<Sprite>()->color = Random::Pick(colors);
    }
}

void SKLRandomizeAnimation::OnStarted() {
    Animator& animator = *Get<Animator>();
    // The speed has to be set before the offset, whose range is worked out from it.
    animator.speed = Random::Real(randomSpeed);
    if (randomOffset) {
        animator.SetTime(Random::Real(0, animator.Length() * animator.speed));
        animator.Pose();
    }
}

}  // namespace snug::Skyleap
