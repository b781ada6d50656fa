#pragma once

#include <string>

#include "game/player/player_enums.h"
#include "model/base/base_model.h"
#include "platform/core/math.h"

// What a player owns. Each is known by its `realId`, and shared between the player's record and
// whatever shows it.
namespace snug {

struct PlayerPet : BaseModel {
    PlayerPet() = default;
    explicit PlayerPet(int petId) : iD(petId) {}

    // The experience at which level `lv` begins, and the width of the present level.
    static int GetExp(int lv);
    int GetDeltaExp() const;
    void AddExp(int e);
    // Sets the level from the experience, with the level-up effect for each level gained.
    void CalculateLevel();

    int realId = 0;
    // Its row of the pet table.
    int iD = 0;
    int level = 0;
    int exp = 0;
    int accessoryId = 0;
    std::string petName;
    ItemState itemState = ItemState::OnShop;
    SNUG_RECORD(PlayerPet, BaseModel, realId, iD, level, exp, accessoryId, petName, itemState)
};

struct PetSkill : BaseModel {
    int skillId = 0;
    int level = 0;
    int order = 0;
    RewardState rewardState = RewardState::None;
    SNUG_RECORD(PetSkill, BaseModel, skillId, level, order, rewardState)
};

struct PlayerItem : BaseModel {
    PlayerItem() = default;
    PlayerItem(int id, int pieces, ItemState itemState)
        : itemId(id), state(itemState), number(pieces) {}

    int realId = 0;
    // Its row of the item table.
    int itemId = 0;
    ItemState state = ItemState::OnShop;
    // Where it stands in the house; all zero until it has been placed.
    Vec3 position{0};
    // The pieces of a consumable.
    int number = 1;
    SNUG_RECORD(PlayerItem, BaseModel, realId, itemId, state, position, number)
};

}  // namespace snug
