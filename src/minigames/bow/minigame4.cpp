/*
 * Runs the bow game, which sends up balls at random intervals, fires the arrows and holds the list
 * of balls. Arm and Shoot take `bowState` from Idle through Arm to Shoot, and LetFly returns it to
 * Idle after the reload, so every shot needs a new draw. The balls call back to be removed, to
 * apply their effects and to end the game.
 */
#include "minigames/bow/minigame4.h"

#include "game/shell/tarn_manager.h"
#include "minigames/bow/arrow_item.h"
#include "minigames/bow/ball_fly_item.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/gfx/camera.h"

namespace snug {
namespace {

constexpr float kHalfWidth = 15;
constexpr float kViewDepth = 7;
constexpr float kOffScreen = 1;
constexpr Range kBallInterval{0.5f, 2};
constexpr int kFirstLane = -1;
constexpr int kLastLane = 9;
// Balls rise by this many units a second at first, and by one more after every so many seconds.
constexpr float kFirstRise = 2;
constexpr float kSecondsPerRise = 50;
constexpr float kReloadSeconds = 0.5f;

}  // namespace

SNUG_COMPONENT(Minigame4, StreamGame,
               SNUG_FIELDS(animator, arrowPrefab, arrow, arrowAnchor, speed, ballPrefabs, bow));

void Minigame4::OnStarted() {
    StreamGame::OnStarted();
    FitView(kHalfWidth, kViewDepth);
    const Box view = Camera::Main()->View();
    // Balls start one unit below the view and escape one unit above it. Both limits are set before
    // the game starts, because SpawnBall reads them.
    maxY = view.max.y + kOffScreen;
    minY = view.min.y - kOffScreen;
    StartOrGuide();
    TarnManager::instance->PlayMusicName("Minigame4", true);
}

void Minigame4::OnFrame() {
    StreamGame::OnFrame();
    // During a shot no clip is chosen here, since LetFly holds the animator still until the reload
    // is over.
    if (bowState != BowState::Shoot) {
        animator->Play(bowState == BowState::Arm ? "Arm" : "Idle");
    }
}

float Minigame4::SpawnNext() {
    SpawnBall();
    // The result is the wait before the next ball, from half a second to two seconds.
    return Random::Real(kBallInterval);
}

void Minigame4::Arm() {
    if (IsPlaying() && bowState == BowState::Idle) {
        bowState = BowState::Arm;
        bow->Play("Drawn");
    }
}

void Minigame4::Shoot() {
    if (IsPlaying() && bowState == BowState::Arm) {
        Start(LetFly());
    }
}

Routine Minigame4::LetFly() {
    bowState = BowState::Shoot;
    co_await NextFrame{};

    // The arrow on the bow is hidden while the fired one flies from the same anchor, and comes
    // back with the reload.
    arrow->SetActive(false);
    arrowItem = arrowPrefab.InstantiateAt(arrowAnchor->Position())->Get<ArrowItem>();
    // The anchor's rotation is in degrees, whereas Load takes radians.
    arrowItem->Load(speed, glm::radians(arrowAnchor->Rotation()));
    animator->speed = 0;
    bow->Play("Active");
    TarnManager::instance->PlaySound("Throw");
    co_await Seconds{kReloadSeconds};

    animator->speed = 1;
    bowState = BowState::Idle;
    arrow->SetActive(true);
}

void Minigame4::SpawnBall() {
    const Template& kind = Random::Pick(ballPrefabs);
    // The draw leaves out its upper end, hence the added one: x is a whole number from -1 to 9.
    const Vec3 start(Random::Int(kFirstLane, kLastLane + 1), minY, 0);
    const Ref<BallFlyItem> ball = kind.InstantiateAt(start)->Get<BallFlyItem>();
    // The rise grows smoothly with the time of play, from 2 at the start to 2.5 after 25 seconds
    // and 3 after 50. A ball keeps the rise that it was given here unless it is slowed.
    ball->Load(kFirstRise + time / kSecondsPerRise, maxY);
    balls.push_back(ball);
}

void Minigame4::RemoveBall(BallFlyItem& ball) {
    // Only a ball that was still listed is removed, so a repeated call does nothing.
    if (std::erase(balls, Ref<BallFlyItem>(&ball)) > 0) {
        ball.Owner().Remove();
    }
}

void Minigame4::OnExplode() {
    // Explode only starts the bursts, and a ball leaves the list after its clip, so the list does
    // not change during this loop. Balls that are already bursting ignore the call.
    for (const Ref<BallFlyItem>& ball : balls) {
        ball->Explode();
    }
}

void Minigame4::OnReduceSpeed() {
    // Only the balls now in the list slow down, and those that come later rise at full speed.
    for (const Ref<BallFlyItem>& ball : balls) {
        ball->ReduceSpeed();
    }
}

}  // namespace snug
