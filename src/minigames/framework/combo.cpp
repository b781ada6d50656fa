/*
 * Chooses the praise for a combo, a pop-up or a sound, by its count, up to the last entry of each
 * list.
 */
#include "minigames/framework/combo.h"

#include "game/shell/tarn_manager.h"

namespace snug {
namespace {

constexpr std::string_view kSounds[] = {
    "points_ticker_bonus_score_reward_single_01", "points_ticker_bonus_score_reward_single_02",
    "points_ticker_bonus_score_reward_single_04", "points_ticker_bonus_score_reward_single_06"};

}  // namespace

void ShowCombo(const std::vector<Template>& popUps, int count, Vec3 position) {
    // An empty list has no last entry to fall back on.
    if (!popUps.empty()) {
        ForCombo(popUps, count).InstantiateAt(position);
    }
}

void PlayComboSound(int count) {
    // A count of 3 plays the sound ending in `04`; 4 and above share the last.
    TarnManager::instance->PlaySound(ForCombo(kSounds, count));
}

}  // namespace snug
