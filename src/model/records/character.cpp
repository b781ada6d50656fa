#include "model/records/character.h"

#include "model/records/user_data.h"
#include "model/util/array_helper.h"

namespace snug {

CharacterData::CharacterData(std::string attrName, std::string attrValue, std::string attrType)
    : attr_name(std::move(attrName)),
      attr_value(std::move(attrValue)),
      attr_type(std::move(attrType)) {}

std::optional<std::string> Character::GetCharacterData(std::string_view key) const {
    const CharacterData* row = FindBy(character_datas, &CharacterData::attr_name, key);
    return row ? std::optional(row->attr_value) : std::nullopt;
}

void Character::SetCharacterData(CharacterData data) {
    SetRow(character_datas, std::move(data));
}

}  // namespace snug
