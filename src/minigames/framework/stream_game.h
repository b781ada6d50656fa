#pragma once

#include "minigames/framework/minigame.h"

namespace snug {

// A score game in which things come one after another until the player can no longer keep up. Its
// `time` runs from the start of the scene.
class StreamGame : public Minigame {
public:
    // Seconds between the last thing and the next, and since the last.
    float timeDuration = 0;
    float timeSpawn = 0;

    void OnFrame() override;
    void StartGame() override { EnterRun(); }

protected:
    // Makes the view equally wide on every screen, with its lower edge `depth` below where the
    // scene put the camera.
    static void FitView(float halfWidth, float depth);
    // Sends in one more, and gives the seconds until the next.
    virtual float SpawnNext() = 0;
};

}  // namespace snug
