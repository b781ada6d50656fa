/*
 * Starts a layer's clip at its own offset and ties the clip's rate to the speed of the world.
 */
#include "minigames/framework/looping_background.h"

#include "platform/anim/animator.h"

namespace snug::Skyleap::Types {

void LoopingBackground::Begin() const {
    Animator& animator = *backgroundObject->Get<Animator>();
    animator.SetTime(animationOffset);
    animator.Pose();
}

void LoopingBackground::Scroll(float speed) const {
    // At an `animationSpeed` of 0.5, a world speed of 4 plays the clip at 2.
    backgroundObject->Get<Animator>()->speed = animationSpeed * speed;
}

}  // namespace snug::Skyleap::Types
