#pragma once

#include <memory>

#include "game/links/live_pet.h"
#include "platform/core/template.h"

namespace snug {

// What the game state needs of the house. The house's item manager derives from it, and sets
// `current` when it is created.
class HouseLink : public Component {
public:
    // None while no house is loaded.
    static inline Ref<HouseLink> current;

    // The pets, items and loose objects have been restored.
    bool isLoad = false;
    // Shown on a pet that gains a level.
    Template levelUpEffect;

    // Brings the placed objects in line with `GameManager::GetEquipedPLayerItems`.
    virtual void LoadItems() = 0;
    virtual void MoveCamera(const PlayerItem& item) = 0;
    virtual void RemoveItem(int realId) = 0;
    // A New pet arrives in a gift box; any other at once.
    virtual void LoadPetObject(std::shared_ptr<PlayerPet> pet) = 0;
    // Does nothing for none.
    void UnLoadPetObject(const Ref<LivePet>& pet) {
        if (pet) {
            pet->Dismiss();
        }
    }
};

}  // namespace snug
