#pragma once

#include <vector>

#include "platform/core/enum.h"
#include "platform/core/object.h"

namespace snug {

class Animator;

SNUG_ENUM(FishType, Fish, Squirt, JellyFish, YellowFish, SpecialFish, Rabbish);
// Cached is on the hook, and DeActive is landed.
SNUG_ENUM(FishState, Idle, Move, Cached, Active, DeActive);

// Something that the hook can catch. It follows random paths through the play bounds, with a rest
// after each. Its art faces left.
class FishController : public Component {
public:
    bool isMinigame = true;
    // Units a second.
    float speed = 10;
    Vec3 originalPosition{0};
    Ref<Collider> col;
    FishState state = FishState::Move;
    Ref<Animator> anim;
    Vec3 lastPosition{0};
    // The points in a path, and the seconds of rest after it.
    int moveCount = 10;
    float timeWait = 0;
    std::vector<Vec3> paths;
    // How much it slows the hook down.
    float weight = 1;
    FishType fishType = FishType::Fish;

    void OnCreated() override;
    void OnStarted() override { Spawn(); }
    void OnAfterFrame() override { lastPosition = Position(); }

    // The coins that it is paid with. What is worth any must be caught to win.
    int Worth() const;
    bool IsTarget() const { return Worth() > 0; }

    void Spawn();
    virtual void Move();
    // Caught by the hook; let go by it; landed.
    virtual void OnCached();
    virtual void OnActive();
    void OnDeactive();

protected:
    virtual Routine CompleteMoveCoroutine();
    virtual void PlayCatchSound() const;

private:
    void UpdateMove();
    void CompleteMove() { Start(CompleteMoveCoroutine()); }
};

}  // namespace snug
