/*
 * Load copies the two current limits from GameManager into their labels once, so it must run again
 * after they change; the two increments are fixed texts, not computed.
 */
#include "ui/account/level_limits.h"

#include "game/manager/game_manager.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(LevelLimits, Component,
               SNUG_FIELDS(petNumberText, petNextNumberText, itemNumberText, itemNextNumberText));

void LevelLimits::Load() {
    petNumberText->text = std::to_string(GameManager::instance->GetMaxEquipedPet());
    petNextNumberText->text = "+1";
    itemNumberText->text = std::to_string(GameManager::instance->GetMaxEquipedItem());
    itemNextNumberText->text = "+5";
}

}  // namespace snug
