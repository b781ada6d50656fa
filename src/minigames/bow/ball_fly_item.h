#pragma once

#include "minigames/bow/ball_fly_item_effect.h"
#include "platform/core/template.h"

namespace snug {

class Animator;
class Minigame4;

// A ball of the bow game, which sways upwards until an arrow bursts it or it ends the game.
class BallFlyItem final : public Component {
public:
    // In units a second: its fastest sway, and its rise.
    float speedX = 0;
    float speedY = 0;
    float maxY = 4;
    Ref<Minigame4> minigame;
    // The amount that a coin ball shows.
    int point = 0;
    Ref<Animator> animator;
    bool isExplode = false;
    // Seconds since it appeared.
    float time = 0;
    BallFlyItemEffect effect = BallFlyItemEffect::None;
    // Optional.
    Template explosionEffect;

    void OnCreated() override;
    void OnFrame() override;
    void OnContactBegin(Collider& other) override;

    // How fast it rises, and the height at which it ends the game.
    void Load(float s, float y);
    void Explode();
    void ReduceSpeed();

private:
    Routine Burst();
    void TakeEffect();

    Ref<Collider> _collider;
};

}  // namespace snug
