#pragma once

#include <glm/vec4.hpp>

#include "game/tables/catalogue_enums.h"
#include "platform/core/math.h"
#include "platform/io/save_type.h"

// The records that the house keeps in the save store.
namespace snug {

SNUG_ENUM(ItemSaveDataType, None, Pee, Shit, Rubbish, Food, Drink, Fruit, Star);
using SaveType_ItemSaveDataType = SaveType<ItemSaveDataType>;

// A loose object of the house: dirt, a bowl's content, a fruit or a star.
struct ItemSaveData {
    int id = 0;
    float value = 0;
    float time = 0;
    ItemSaveDataType itemType = ItemSaveDataType::None;
    Vec3 position{0};
    // A quaternion.
    glm::vec4 rotation{0, 0, 0, 1};
    Vec3 scale{1};
};
SNUG_SAVE_TYPE(SaveType_ItemSaveData, ItemSaveData, id, value, time, itemType, position, rotation,
               scale);

// A timed action.
struct ActionData {
    AchivementType achivementType = AchivementType::Do_Action;
    ActionType actionType = ActionType::None;
    int itemId = 0;
    AnimalType animalType = AnimalType::Mouse;
    DateTime startTime;
    DateTime endTime;
};
SNUG_SAVE_TYPE(SaveType_ActionData, ActionData, actionType, startTime, endTime);

}  // namespace snug
