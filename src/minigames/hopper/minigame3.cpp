/*
 * Hands the framework's start on to the SKLGameController found in the scene, which must therefore
 * hold one.
 */
#include "minigames/hopper/minigame3.h"

#include "minigames/hopper/skl_game_controller.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace snug {

SNUG_COMPONENT(Minigame3, Minigame);

void Minigame3::StartGame() {
    Scene::Find<Skyleap::SKLGameController>()->StartGame();
}

}  // namespace snug
