#include "game/player/possessions.h"

#include "game/manager/game_manager.h"
#include "game/player/levels.h"

namespace snug {

int PlayerPet::GetExp(int lv) {
    return ExpOfLevel(lv);
}

int PlayerPet::GetDeltaExp() const {
    return ExpOfLevel(Saturate(int64_t{level} + 1)) - ExpOfLevel(level);
}

void PlayerPet::AddExp(int e) {
    exp = Saturate(int64_t{exp} + e);
    CalculateLevel();
}

void PlayerPet::CalculateLevel() {
    const int earned = LevelPassed(exp);
    level = std::clamp(level, 0, earned);
    while (level < earned) {
        // The level comes first, because the effect redraws the pet's label and skills from it.
        ++level;
        if (GameManager::instance) {
            GameManager::instance->LevelUp(realId);
        }
    }
}

}  // namespace snug
