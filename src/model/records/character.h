#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/base/base_model.h"
#include "platform/io/save_type.h"

// The characters that the backend keeps for a user.
namespace snug {

enum class CharacterItemStatus {
    NOT_BUY = 0,
    AVAILABLE = 1,
    IN_USED = 2,
    DELETED = 100,
    CONSUMED = 101
};

struct CharacterData : BaseModel {
    CharacterData() = default;
    explicit CharacterData(std::string attrName, std::string attrValue = "",
                           std::string attrType = "");

    std::string id;
    std::string character_id;
    std::string attr_name;
    std::string attr_value;
    std::string attr_type;
    SNUG_RECORD(CharacterData, BaseModel, id, character_id, attr_name, attr_value, attr_type)
};
SNUG_SAVE_TYPE(SaveType_CharacterData, CharacterData, id, character_id, attr_name, attr_value,
               attr_type);

struct Character : BaseModel {
    std::optional<std::string> GetCharacterData(std::string_view key) const;
    // Replaces the value and type of the row of that name, or appends the row.
    void SetCharacterData(CharacterData data);

    std::string id;
    std::string character_name;
    std::string character_type;
    std::string status;
    std::vector<CharacterData> character_datas;
    SNUG_RECORD(Character, BaseModel, id, character_name, character_type, status, character_datas)
};
SNUG_SAVE_TYPE(SaveType_Character, Character, id, character_name, character_type, status,
               character_datas);

struct CharacterItem : BaseModel {
    std::string id;
    std::string item_local_id;
    std::string character_id;
    std::string status;
    SNUG_RECORD(CharacterItem, BaseModel, id, item_local_id, character_id, status)
};
SNUG_SAVE_TYPE(SaveType_CharacterItem, CharacterItem, id, item_local_id, character_id, status);

}  // namespace snug
