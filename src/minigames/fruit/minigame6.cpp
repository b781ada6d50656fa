/*
 * Drops randomly picked fruit from just above the view and ends the game once `live` has run out.
 * Each call of SpawnNext makes one fruit and returns the random gap after it. Both the longest gap
 * and the fruit's gravity are worked out from `time`, so the game gets harder without any stored
 * difficulty. The run messages go straight to the boar.
 */
#include "minigames/fruit/minigame6.h"

#include "game/shell/tarn_manager.h"
#include "minigames/fruit/boar_fruit_game.h"
#include "minigames/fruit/fruit_fall_item.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/gfx/camera.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

constexpr float kHalfWidth = 10;
constexpr float kViewDepth = 6;

// The longest gap between fruits shrinks by a second in this time, and gravity grows by a step.
constexpr float kShortestGap = 0.5f;
constexpr Range kLongestGap{1, 2.5f};
constexpr float kGapShrinkTime = 30;
constexpr Range kGravity{0.1f, 0.5f};
constexpr float kGravityStepTime = 10;

}  // namespace

SNUG_COMPONENT(Minigame6, StreamGame, SNUG_FIELDS(liveText, fruitPrefabs, boar),
               SNUG_MESSAGES(OnRunLeft, OnRunRight, OnStop));

void Minigame6::OnStarted() {
    StreamGame::OnStarted();
    FitView(kHalfWidth, kViewDepth);
    // Read after FitView, so that it goes by the size the view has then. The extra 1 starts fruit
    // above that height.
    maxY = Camera::Main()->orthographicSize + 1;
    StartOrGuide();
    TarnManager::instance->PlayMusicName("Minigame2", true);
}

void Minigame6::OnFrame() {
    StreamGame::OnFrame();
    // Held at 0 before it is shown and tested, so that several losses in one frame neither show a
    // negative count nor slip past the test for 0.
    live = std::max(live, 0);
    liveText->text = std::to_string(live);
    if (IsPlaying() && live == 0) {
        EndGame();
    }
}

float Minigame6::SpawnNext() {
    SpawnFruit();
    // The longest gap is 2.5 at the start, 1.5 after 30 seconds, and stays at 1 from 45 seconds
    // on. The shortest is 0.5 throughout.
    return Random::Real(kShortestGap, kLongestGap.Clamp(kLongestGap.max - time / kGapShrinkTime));
}

void Minigame6::SpawnFruit() {
    const Template& kind = Random::Pick(fruitPrefabs);
    const Ref<Object> fruit = kind.InstantiateAt({Random::Real(kField), maxY, 0});
    // Gravity rises smoothly, not in jumps: 0.1 at the start, 0.15 after 5 seconds, 0.3 after 20,
    // and 0.5 from 40 seconds on.
    fruit->Get<FruitFallItem>()->Load(kGravity.Clamp((time / kGravityStepTime + 1) * kGravity.min));
}

void Minigame6::OnRunLeft() {
    boar->OnRunLeft();
}

void Minigame6::OnRunRight() {
    boar->OnRunRight();
}

void Minigame6::OnStop() {
    boar->OnStop();
}

}  // namespace snug
