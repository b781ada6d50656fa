/*
 * Paces a score game: when the current wait is over, the derived `SpawnNext` sends in one more
 * thing and returns the next wait.
 */
#include "minigames/framework/stream_game.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"

namespace snug {

SNUG_COMPONENT(StreamGame, Minigame);

void StreamGame::OnFrame() {
    Minigame::OnFrame();
    time += Time::Delta();
    if (!IsPlaying()) {
        return;
    }
    // Both values start at 0 and the test is strict, so the first frame of play only counts time.
    if (timeSpawn > timeDuration) {
        timeSpawn = 0;
        timeDuration = SpawnNext();
    } else {
        timeSpawn += Time::Delta();
    }
}

void StreamGame::FitView(float halfWidth, float depth) {
    Camera& camera = *Camera::Main();
    // The size is half the view's height: a half width of 9 at an aspect of 1.5 gives 6. Raising
    // the camera by that less `depth` then places the lower edge.
    camera.orthographicSize = halfWidth / camera.Aspect();
    camera.SetPosition(camera.Position() + Vec3(0, camera.orthographicSize - depth, 0));
}

}  // namespace snug
