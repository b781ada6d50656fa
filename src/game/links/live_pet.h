#pragma once

#include <memory>

#include "game/player/possessions.h"
#include "game/tables/catalogue_enums.h"
#include "game/tables/pet_stat.h"
#include "platform/core/object.h"

namespace snug {

// What has hold of a pet.
SNUG_ENUM(InteractType, None, Drag, Drop, Touch, Jump, Fly, Equipment);

// What the game state needs of a pet in the house. The house's pet derives from it.
class LivePet : public Component {
public:
    std::shared_ptr<PlayerPet> playerPet;
    PetStat stats;
    // What it is doing.
    ActionType actionType = ActionType::None;

    virtual InteractType Interaction() const = 0;
    // The point of the floor that it is on or above, which decides its depth.
    virtual Vec2 GroundPosition() const = 0;

    // Rebuilds its look for the accessory that it wears.
    virtual void LoadCharObject() = 0;
    virtual void OnLevelUp() = 0;
    // If it is using an item: gives up its seat there, and puts the item back to idle.
    virtual void ReleaseEquipment() = 0;
    // Removes its object and its path-finding agent's.
    virtual void Dismiss() = 0;
};

}  // namespace snug
