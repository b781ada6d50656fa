#pragma once

#include <vector>

#include "minigames/framework/stream_game.h"

namespace snug {

class Animator;
class ArrowItem;
class BallFlyItem;

SNUG_ENUM(BowState, Idle, Arm, Shoot);

// Bow and arrow, a score game: balls rise ever faster, and the first to get past the top ends it. A
// press on its object's collider draws the bow, and the release shoots.
class Minigame4 final : public StreamGame {
public:
    // The archer, whose "Arm" sweeps the aim up and down.
    Ref<Animator> animator;
    Template arrowPrefab;
    // The arrow that lies on the bow, and where and at what angle a shot leaves.
    Ref<Object> arrow;
    Ref<Object> arrowAnchor;
    // The last one shot.
    Ref<ArrowItem> arrowItem;
    // An arrow's, in units a second.
    float speed = 10;
    BowState bowState = BowState::Idle;
    std::vector<Template> ballPrefabs;
    std::vector<Ref<BallFlyItem>> balls;
    // Just above and just below the view.
    float maxY = 3;
    float minY = 0;
    Ref<Animator> bow;

    void OnStarted() override;
    void OnFrame() override;
    void OnPointerDown() override { Arm(); }
    void OnPointerUp() override { Shoot(); }

    void Arm();
    void Shoot();

    void SpawnBall();
    void RemoveBall(BallFlyItem& ball);
    // Each acts on every ball in play.
    void OnExplode();
    void OnReduceSpeed();

private:
    float SpawnNext() override;
    Routine LetFly();
};

}  // namespace snug
