#pragma once

#include "minigames/fishing/fish_controller.h"

namespace snug {

class Body;

// A swimmer with a body, which pushes itself head first towards a random point and sinks back. Its
// `speed` is the strength of the push. Its art points up.
class Drifter : public FishController {
public:
    Vec2 target{0};
    Ref<Body> rigid;
    Ref<Collider> seaBed;

    void OnStarted() override;

    void Move() override;
    void OnCached() override;
    void OnActive() override { Start(Fall()); }

protected:
    // Its gravity scale while it swims, and the seconds that it falls when the hook lets it go.
    Drifter(float swimGravity, Range fallTime) : _swimGravity(swimGravity), _fallTime(fallTime) {}

    Routine CompleteMoveCoroutine() override;
    // One frame of a swim, and the pause after it.
    virtual void Push();
    virtual Routine Rest() = 0;

private:
    Routine Fall();

    float _swimGravity;
    Range _fallTime;
};

// Keeps nearly upright, and shocks the crew that lands it.
class JellyFishController final : public Drifter {
public:
    JellyFishController() : Drifter(0.03f, {1, 2}) {}

    void OnStarted() override;

private:
    void Push() override;
    Routine Rest() override;
};

// The squid, which never rests.
class SquirtController final : public Drifter {
public:
    SquirtController() : Drifter(0.2f, {2, 3}) {}

private:
    Routine Rest() override;
    void PlayCatchSound() const override;
};

}  // namespace snug
