#pragma once

#include "house/toys/toy_item.h"

namespace snug {

class Body;
class CircleCollider;

// A ball, whose position is its centre. A kick sends it bouncing along the line of the floor that
// it lay on, for five seconds. The wall and the shadow stand beside it, so as not to roll with it.
class ToyBallItem final : public ToyItem {
public:
    Ref<CircleCollider> col;
    Ref<Body> rigid;
    // What it bounces on; there only while it flies.
    Ref<Object> wall;
    // Seconds since the kick, and whether the first of them is still running.
    float time = 0;
    bool isOnForce = false;
    Ref<Object> shadow;
    Vec2 originalShadowScale{1};
    // Where its shadow has shrunk to half.
    float maxHeight = 20;
    // Its radius.
    float intHeight = 1;

    void OnStarted() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    void OnClick() override { OnActive(); }
    void OnActive() override;
    // It flies on when a pet leaves it.
    void DeActive() override {}
    void Stop();

private:
    void Fly();
    void Rest();
    void HoldStill();
    // The floor under it, during a flight as at rest.
    Vec2 FloorPoint() const;
    void PlaceShadow();
};

}  // namespace snug
