#pragma once

#include "minigames/bow/ball_fly_item_effect.h"
#include "platform/core/template.h"

namespace snug {

class BoarFruitGame;
class Body;

// Something that falls in the fruit catch. A power-up or a bomb stays where it lands.
class FruitFallItem final : public Component {
public:
    // The coins for eating it.
    int point = 1;
    // Speed is a power-up and Explode a bomb; the others are plain fruit.
    BallFlyItemEffect effect = BallFlyItemEffect::None;
    Ref<Body> rigid;
    bool isDestroy = false;
    // What it leaves behind when it is caught or lost.
    Template burstEffect;

    void OnCreated() override;
    void OnFrame() override;
    void OnContactBegin(Collider& other) override;

    // The share of normal gravity that pulls it.
    void Load(float gravity);

private:
    void OnCaught(BoarFruitGame& boar);
    void OnLanded();
};

}  // namespace snug
