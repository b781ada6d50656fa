#include "model/records/user.h"

#include <stdexcept>

#include "model/base/engine_link.h"
#include "model/util/text.h"
#include "platform/io/digest.h"

namespace snug {

std::string User::TypedRowName(std::string_view typeName) {
    return EngineLink::Get().applicationKey().append("_").append(typeName);
}

const UserData* User::FindUserData(std::string_view key) const {
    return FindBy(user_datas, &UserData::attr_name, key);
}

std::string User::GetUserData(std::string_view key) {
    if (!ExistKey(key)) {
        user_datas.emplace_back(std::string(key), "", kEngineRowType);
    }
    return FindUserData(key)->attr_value;
}

std::string User::GetUserData(UserBasicData key) {
    return GetUserData(EnumName(key));
}

int User::GetUserDataInt(std::string_view key) {
    if (!ExistKey(key)) {
        user_datas.emplace_back(std::string(key), "0", kEngineRowType);
    }
    const std::optional<int> value = ParseInt(FindUserData(key)->attr_value);
    if (!value) {
        throw std::invalid_argument("The row " + std::string(key) + " holds no integer");
    }
    return *value;
}

int User::GetUserDataInt(UserBasicData key) {
    return GetUserDataInt(EnumName(key));
}

void User::SetUserData(UserData data) {
    SetRow(user_datas, std::move(data));
}

bool User::ExistKey(std::string_view key) const {
    return FindUserData(key) != nullptr;
}

Character* User::GetCharacter(std::string_view id) {
    return FindBy(characters, &Character::id, id);
}

void User::SetCharacter(Character data) {
    std::erase_if(characters, [&](const Character& character) { return character.id == data.id; });
    characters.push_back(std::move(data));
}

CharacterItem* User::GetCharacterItem(std::string_view id) {
    return FindBy(character_items, &CharacterItem::id, id);
}

std::vector<CharacterItem> User::GetUsedCharacterItems(std::string_view characterId) const {
    std::vector<CharacterItem> items = character_items;
    std::erase_if(items,
                  [&](const CharacterItem& item) { return item.character_id != characterId; });
    return items;
}

void User::SetCharacterItem(CharacterItem data) {
    std::erase_if(character_items, [&](const CharacterItem& item) { return item.id == data.id; });
    character_items.push_back(std::move(data));
}

void User::RemoveCharacterItem(const CharacterData& data) {
    std::erase_if(character_items, [&](const CharacterItem& item) { return item.id == data.id; });
}

ClientLoginMethod User::AuthenticationMethod() const {
    const auto byNumber =
        static_cast<ClientLoginMethod>(ParseInt(authentication_method).value_or(0));
    return ParseEnum<ClientLoginMethod>(authentication_method).value_or(byNumber);
}

std::string User::Checksum() const {
    std::string hash;
    for (const UserData& row : user_datas) {
        for (const std::string* part : {&row.user_id, &row.attr_value, &row.attr_name}) {
            hash.append("_").append(*part);
        }
        hash = Md5Hex(hash);
    }
    return hash;
}

}  // namespace snug
