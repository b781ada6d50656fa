/*
 * Plain records for clans, their members and users as they go into the realtime tree. Each names
 * its base and its stored fields in SNUG_RECORD, and what is left out of that list, as a clan's
 * member list is, stays in memory only. The user record is filled by way of the JSON text of the
 * game's own User, so it depends on the two sharing field names.
 */
#pragma once

#include <string>
#include <vector>

#include "model/records/user.h"

// Clans as the realtime tree holds them, apart from the backend's.
namespace snug {

enum class FBClanMemberStatus { JoinPending, Approved, Rejected, Banned, KickedOut, Left };

struct FBClanMember : BaseModel {
    std::string user_id;
    std::string role;
    int number_card_given = 0;
    int number_card_received = 0;
    int number_card_requested = 0;
    int number_match_played = 0;
    int number_of_trophies = 0;
    int total_contribution_point = 0;
    // A record made without a status therefore counts as a request that still waits for an answer.
    FBClanMemberStatus status = FBClanMemberStatus::JoinPending;
    SNUG_RECORD(FBClanMember, BaseModel, user_id, role, number_card_given, number_card_received,
                number_card_requested, number_match_played, number_of_trophies,
                total_contribution_point, status)
};

// Adds no fields of its own, so it stores what a clan member stores.
struct FBDuskTitanMatch : FBClanMember {
    SNUG_RECORD(FBDuskTitanMatch, FBClanMember)
};

struct FBClan : BaseModel {
    // The members are not stored with the clan.
    const std::vector<FBClanMember>& GetClanMembers() const { return _members; }
    void SetClanMembers(std::vector<FBClanMember> members) { _members = std::move(members); }

    std::string id;
    std::string clan_name;
    // Kept as text, so sorting by it follows text order: "10" comes before "9".
    std::string level;
    int clan_xp = 0;
    int clan_trophies = 0;
    SNUG_RECORD(FBClan, BaseModel, id, clan_name, level, clan_xp, clan_trophies)

private:
    std::vector<FBClanMember> _members;
};

struct FBUser : BaseModel {
    FBUser() = default;
    // Takes all the fields that the two share, but the password.
    explicit FBUser(const User& user) {
        ReadJsonText(user.ToJson());
        // Has to come after the read, which fills in the password from the user's JSON.
        password.clear();
    }

    std::string id;
    std::string uuid;
    std::string username;
    std::string password;
    std::string fullname;
    std::string phone;
    std::string email;
    std::string avatar;
    std::string clan_name;
    UserStatus status = UserStatus::FIRST_LOGIN;
    std::string notification_token;
    std::string country_code;
    std::string last_run_app_version;
    std::string app_version;
    std::string is_test_user;
    SNUG_RECORD(FBUser, BaseModel, id, uuid, username, password, fullname, phone, email, avatar,
                clan_name, status, notification_token, country_code, last_run_app_version,
                app_version, is_test_user)
};

}  // namespace snug
