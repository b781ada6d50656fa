#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records/character.h"
#include "model/records/user_data.h"
#include "platform/core/enum.h"

namespace snug {

enum class UserStatus {
    DELETED = -1,
    ACTIVE = 1,
    CLOSED = 2,
    CHANGE_INFO_REQUIRED = 3,
    CHANGE_PASSWORD_REQUIRED = 4,
    FIRST_LOGIN = 5,
    INACTIVE = 100
};

// Reserved rows: a member's name is the row's name.
SNUG_ENUM(UserBasicData, Version = 0, SocialId = 2, SocialDataReloaded = 3);

enum class UserDataFlag { Public, Private };

SNUG_ENUM(ClientLoginMethod, LOGIN_DEVICE_UUID, LOGIN_FACEBOOK, LOGIN_GOOGLE,
          LOGIN_USERNAME_PASSWORD, LOGIN_GAME_CENTER, LOGIN_APPLE);

// Another account of the same person.
struct UserBrief : BaseModel {
    std::string id;
    std::string uuid;
    std::string username;
    std::string facebook_id;
    std::string authentication_method = "0";
    std::string fullname;
    std::string phone;
    std::string email;
    std::string email_token;
    std::string avatar;
    UserStatus status = UserStatus::FIRST_LOGIN;
    std::string notification_token;
    std::string country_code;
    std::string last_run_app_version;
    std::string app_version;
    std::string is_test_user;
    int user_ages = 0;
    std::string game_social_id;
    SNUG_RECORD(UserBrief, BaseModel, id, uuid, username, facebook_id, authentication_method,
                fullname, phone, email, email_token, avatar, status, notification_token,
                country_code, last_run_app_version, app_version, is_test_user, user_ages,
                game_social_id)
};

// A player's account as the backend knows it, with the rows that carry all of the player's data.
struct User : BaseModel {
    // The type of the rows that the backend client adds by itself.
    static constexpr const char* kEngineRowType = "TarnEngine";

    // The row of a game record: the application key, "_", and the record's type name.
    static std::string TypedRowName(std::string_view typeName);

    // The first row of that name, or null. Unlike the lookups below, it changes nothing.
    const UserData* FindUserData(std::string_view key) const;

    // A lookup that misses appends the row, empty or "0", which changes the checksum.
    std::string GetUserData(std::string_view key);
    std::string GetUserData(UserBasicData key);
    template <class T>
    std::optional<T> GetUserData() {
        return CreateFromJSON<T>(GetUserData(TypedRowName(T::kTypeName)));
    }
    // Throws when the row holds no integer.
    int GetUserDataInt(std::string_view key);
    int GetUserDataInt(UserBasicData key);

    // Replaces the value and type of the row of that name, or appends the row.
    void SetUserData(UserData data);
    bool ExistKey(std::string_view key) const;
    template <class T>
    bool ExistKey() const {
        return ExistKey(TypedRowName(T::kTypeName));
    }

    Character* GetCharacter(std::string_view id);
    void SetCharacter(Character data);
    CharacterItem* GetCharacterItem(std::string_view id);
    std::vector<CharacterItem> GetUsedCharacterItems(std::string_view characterId) const;
    void SetCharacterItem(CharacterItem data);
    void RemoveCharacterItem(const CharacterData& data);

    // `authentication_method` by name or number; the device login when it is neither.
    ClientLoginMethod AuthenticationMethod() const;
    // MD5, chained over the rows in order.
    std::string Checksum() const;

    std::string id = "0";  // until the backend has given one
    std::string uuid;
    std::string username;
    std::string password;
    std::string facebook_id;
    std::string authentication_method = "0";
    std::string fullname;
    std::string phone;
    std::string email;
    std::string email_token;
    std::string avatar;
    UserStatus status = UserStatus::FIRST_LOGIN;
    std::string notification_token;
    std::string country_code;
    std::string last_run_app_version;
    std::string app_version;
    std::string is_test_user;
    int user_ages = 0;
    std::vector<UserData> user_datas;
    std::vector<Character> characters;
    std::vector<CharacterItem> character_items;
    std::vector<UserBrief> related_accounts;
    std::string game_social_id;
    SNUG_RECORD(User, BaseModel, id, uuid, username, password, facebook_id, authentication_method,
                fullname, phone, email, email_token, avatar, status, notification_token,
                country_code, last_run_app_version, app_version, is_test_user, user_ages,
                user_datas, characters, character_items, related_accounts, game_social_id)
};
SNUG_SAVE_TYPE(SaveType_User, User, id, uuid, username, password, facebook_id,
               authentication_method, fullname, phone, email, avatar, status, notification_token,
               country_code, last_run_app_version, app_version, is_test_user, user_ages, user_datas,
               characters, character_items);

}  // namespace snug
