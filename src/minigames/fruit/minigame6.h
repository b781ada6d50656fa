#pragma once

#include <vector>

#include "minigames/framework/stream_game.h"

namespace snug {

class BoarFruitGame;

// The fruit catch, a score game: fruit falls ever faster, and each that the boar misses costs one
// of the scene's `live`.
class Minigame6 final : public StreamGame {
public:
    // Where the boar runs and fruit falls, which the view always shows.
    static constexpr Range kField{-9, 9};

    Ref<Text> liveText;
    // Drawn evenly, so a kind that is listed twice falls twice as often.
    std::vector<Template> fruitPrefabs;
    // Where fruit starts to fall.
    float maxY = 3;
    Ref<BoarFruitGame> boar;

    void OnStarted() override;
    void OnFrame() override;

    void SpawnFruit();
    // The two buttons, which are passed on to the boar.
    void OnRunLeft();
    void OnRunRight();
    void OnStop();

private:
    float SpawnNext() override;
};

}  // namespace snug
