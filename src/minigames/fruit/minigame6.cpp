#include "minigames/fruit/minigame6.h"

#include "game/shell/tarn_manager.h"
#include "minigames/fruit/boar_fruit_game.h"
#include "minigames/fruit/fruit_fall_item.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

// The view is this wide on every screen, and its lower edge this far below the scene's camera.
constexpr float kHalfWidth = 10;
constexpr float kViewDepth = 6;

// The longest gap between fruits shrinks by a second in this time, and gravity grows by a step.
constexpr float kShortestGap = 0.5f;
constexpr Range kLongestGap{1, 2.5f};
constexpr float kGapShrinkTime = 30;
constexpr Range kGravity{0.1f, 0.5f};
constexpr float kGravityStepTime = 10;

}  // namespace

SNUG_COMPONENT(Minigame6, Minigame, SNUG_FIELDS(liveText, fruitPrefabs, boar),
               SNUG_MESSAGES(OnRunLeft, OnRunRight, OnStop));

void Minigame6::OnStarted() {
    Minigame::OnStarted();
    FitView();
    StartOrGuide();
    TarnManager::instance->PlayMusicName("Minigame2", true);
}

void Minigame6::FitView() {
    Camera& camera = *Camera::Main();
    const float halfHeight = kHalfWidth / camera.Aspect();
    camera.orthographicSize = halfHeight;
    camera.SetPosition(camera.Position() + Vec3(0, halfHeight - kViewDepth, 0));
    maxY = halfHeight + 1;
}

void Minigame6::StartGame() {
    if (state == GameState::Ready) {
        state = GameState::Run;
    }
}

void Minigame6::OnFrame() {
    Minigame::OnFrame();
    live = std::max(live, 0);
    liveText->text = std::to_string(live);
    time += Time::Delta();
    if (!IsPlaying()) {
        return;
    }
    DropFruitWhenDue();
    if (live == 0) {
        EndGame();
    }
}

void Minigame6::DropFruitWhenDue() {
    if (timeSpawn <= timeDuration) {
        timeSpawn += Time::Delta();
        return;
    }
    timeSpawn = 0;
    SpawnFruit();
    const float longest = kLongestGap.Clamp(kLongestGap.max - time / kGapShrinkTime);
    timeDuration = Random::Real(kShortestGap, longest);
}

void Minigame6::SpawnFruit() {
    const Template& kind = Random::Pick(fruitPrefabs);
    const Ref<Object> fruit = kind.InstantiateAt({Random::Real(kField), maxY, 0});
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
