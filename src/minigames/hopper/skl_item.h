#pragma once

#include <string>
#include <vector>

#include "minigames/hopper/types.h"
#include "platform/audio/audio_clip.h"

namespace snug {

class Animator;
class CircleCollider;

namespace Skyleap {

// A pickup, which pays coins or sends messages when the character touches it.
class SKLItem final : public Component {
public:
    Ref<Animator> animator;
    Ref<CircleCollider> col;
    std::string hitTargetTag = kPlayerTag;
    std::vector<Types::TouchFunction> touchFunctions;
    AudioClip soundHit;
    int coin = 0;

    void OnCreated() override;
    void OnContactBegin(Collider& other) override;
    // Removes it after a second. Its clip "Active" asks for that.
    Routine Vanish();
};

}  // namespace Skyleap
}  // namespace snug
