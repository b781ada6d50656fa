#include "minigames/fishing/fish_spawner.h"

#include "minigames/fishing/fish_controller.h"
#include "minigames/framework/minigame.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace snug {
namespace {

constexpr Range kSize{0.9f, 1.1f};
// Plain fish get faster with every level, until they are twice as fast at this one.
constexpr float kFastestLevel = 40;

}  // namespace

SNUG_COMPONENT(FishSpawner, MarkerSpawner);

void FishSpawner::Place(const Template& prefab, Vec3 point) {
    Minigame& game = *Minigame::instance;
    point.z = static_cast<float>(game.GetZindex());
    const Ref<Object> actor = prefab.InstantiateAt(point, &Owner());
    actor->SetLocalScale(actor->LocalScale() * Random::Real(kSize));

    FishController& fish = *actor->Get<FishController>();
    fish.isMinigame = true;
    if (fish.fishType == FishType::Fish) {
        fish.speed *= Lerp(1.0f, 2.0f, static_cast<float>(game.gameLevel) / kFastestLevel);
    }
}

}  // namespace snug
