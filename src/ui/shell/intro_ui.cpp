/*
 * Waits for the end of a frame before it asks the shell to load the named scene.
 */
#include "ui/shell/intro_ui.h"

#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(IntroUI, Component, SNUG_FIELDS(sceneName));

Routine IntroUI::MoveOn() {
    co_await EndOfFrame{};
    TarnManager::instance->LoadSceneWithLoading(sceneName);
}

}  // namespace snug
