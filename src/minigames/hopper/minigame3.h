#pragma once

#include "minigames/framework/minigame.h"

namespace snug {

// The endless hopper's place in the framework. Its rules are in `Skyleap::SKLGameController`.
class Minigame3 final : public Minigame {
public:
    void StartGame() override;
};

}  // namespace snug
