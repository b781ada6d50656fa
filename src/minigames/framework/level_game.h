#pragma once

#include "minigames/framework/minigame.h"

namespace snug {

// A game of levels against the clock, whose actors come from spawners. A level is won when it
// finishes with `live` at `maxLive`.
class LevelGame : public Minigame {
public:
    Ref<Text> timeText;
    Ref<Text> levelText;

    void OnStarted() override;
    void OnFrame() override;
    // Hides the spawners with their actors, but shows no result.
    void EndGame() override;

protected:
    virtual std::string TimeLeftText(float seconds) const = 0;
    // Ends play and shows the result, as the clock does when it runs out. Only once.
    void Finish();
};

}  // namespace snug
