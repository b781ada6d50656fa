#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records/stat_points.h"
#include "model/records/user_data.h"

namespace snug {

SNUG_ENUM(ClanStatus, Active = 1, Inactive = 100);

SNUG_ENUM(ClanJoinType, Open, Close);

SNUG_ENUM(ClanField, level, number_of_members, clan_xp, number_of_bosses_killed,
          number_of_donate_cards, number_of_trophies, league_master_trophy_points);

SNUG_ENUM(ClanMemberStatus, JoinPending, Approved, Rejected, Banned, KickedOut, Left, Cancelled,
          None = 100);

SNUG_ENUM(ClanMemberField, number_card_given, number_card_received, number_card_requested,
          number_match_played, number_of_trophies, total_contribution_point,
          number_of_bosses_killed, number_of_donate_cards);

struct ClanMember : BaseModel, StatCounting<ClanMember, ClanMemberField> {
    // None when `player_info` is absent.
    template <class T>
    std::optional<T> GetPlayerInfo() const {
        return player_info ? player_info->Parse<T>() : std::nullopt;
    }
    static ClanMember CloneClanMember(const ClanMember& clanMember);

    std::string clan_id;
    std::string user_id;
    std::string role = "Participant";
    int number_card_given = 0;
    int number_card_received = 0;
    int number_card_requested = 0;
    int number_match_played = 0;
    int number_of_trophies = 0;
    int total_contribution_point = 0;
    int number_of_bosses_killed = 0;
    int number_of_donate_cards = 0;
    std::optional<UserData> player_info;
    ClanMemberStatus status = ClanMemberStatus::JoinPending;
    std::vector<StatPoint> statChanges;
    SNUG_RECORD(ClanMember, BaseModel, clan_id, user_id, role, number_card_given,
                number_card_received, number_card_requested, number_match_played,
                number_of_trophies, total_contribution_point, number_of_bosses_killed,
                number_of_donate_cards, player_info, status, statChanges)
};

struct Clan : BaseModel, StatCounting<Clan, ClanField> {
    std::vector<std::string> GetClanMemberIds() const;

    std::string id;
    std::string clan_name;
    std::string country_name = "English";
    std::string description;
    std::string avatar_details;
    int level = 0;
    int number_of_members = 0;
    int clan_xp = 0;
    int number_of_bosses_killed = 0;
    int number_of_donate_cards = 0;
    int number_of_trophies = 0;
    ClanStatus status = ClanStatus::Active;
    ClanJoinType join_type = ClanJoinType::Open;
    int required_member_level = 5;
    std::vector<ClanMember> clan_members;
    ClanMemberStatus current_user_status = ClanMemberStatus::None;
    std::vector<StatPoint> statChanges;
    int league_master_trophy_points = 0;
    int rank = 0;
    SNUG_RECORD(Clan, BaseModel, id, clan_name, country_name, description, avatar_details, level,
                number_of_members, clan_xp, number_of_bosses_killed, number_of_donate_cards,
                number_of_trophies, status, join_type, required_member_level, clan_members,
                current_user_status, statChanges, league_master_trophy_points, rank)
};

}  // namespace snug
