#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/object.h"

namespace snug {

class Animator;
class Particles;

namespace Skyleap {

// The hopper's character: landed, charging, in the air, and landed again or dead. Its object has a
// Body, and stands just above its feet.
class SKLPlayer final : public Component {
public:
    Vec2 originalScale{1};
    Ref<Object> gameController;
    Ref<Animator> animator;
    // The charge is the upward speed of the jump; `moveSpeed` is the speed to the right.
    float jumpChargeSpeed = 30;
    float jumpPower = 2;
    float jumpChargeMax = 20;
    bool autoJump = true;
    float moveSpeed = 4;
    // In the interface; its image "Base/FillAmount" shows the charge.
    Ref<Object> powerBar;
    Ref<Particles> jumpEffect;
    Ref<Particles> landEffect;
    Ref<Particles> perfectEffect;
    AudioClip soundStartJump;
    AudioClip soundEndJump;
    AudioClip soundLand;
    AudioClip soundCrash;
    AudioClip soundPerfect;

    // It is charging.
    bool startJump = false;
    bool isJumping = false;
    bool isLanded = false;
    bool isFalling = false;
    bool isDead = false;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    void StartJump(bool playerAutoJump);
    void EndJump();
    void PlayerLanded();
    void PerfectLanding(int streak);
    void ChangeScore(Ref<Object> landedObject);
    void Die();
    void NotDead() { isDead = false; }
    // Grows or shrinks, over a second, to that many times its first size.
    Routine Rescale(float targetScale);

private:
    void Charge();
    void ShowPowerBar();

    // Counts calls of `Rescale`, of which only the latest goes on.
    int _rescales = 0;
};

}  // namespace Skyleap
}  // namespace snug
