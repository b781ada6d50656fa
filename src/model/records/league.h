/*
 * Models a season of clan competition from its leagues and enrolled clans down to match days and
 * single member matches. The records refer to each other by string ids, and some also embed a copy
 * of the clan, league or player they refer to. A clan's counts are meant to change through
 * UpdateStat, which adds to the field and logs the step in statChanges. Player and match details
 * stay in serialized form until a caller names the type to parse them into.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records/clan.h"

// Seasons of competition between clans.
namespace snug {

// Each member has to be spelled exactly like an int field of LeagueClanInfo, because UpdateStat
// turns it into text and CountStat looks the field up by that name. A member without such a field
// would change no count, yet still be added to statChanges.
SNUG_ENUM(LeagueClanInfoField, number_of_clan_battle_played, number_of_clan_battle_win,
          number_of_clan_battle_lose, number_of_clan_battle_draw, trophy_points,
          number_of_member_match_played, number_of_member_match_win, number_of_member_match_lose,
          number_of_member_match_draw);

enum class LeagueMemberMatchStatus { WaitingForStart, Cancelled, InProgress, Completed };

enum class SeasonMode { League };

// Values run by position from CommingSoon at 0 to ScheduleGenerated at 5, then jump to 100. A new
// member placed right after ScheduleGenerated takes 6 and moves nothing, while one inserted
// earlier renumbers those that follow it up to Cancelled.
enum class SeasonStatus {
    CommingSoon,
    OpenForRegistration,
    RegistrationCompleted,
    InProgress,
    Completed,
    ScheduleGenerated,
    Cancelled = 100
};

enum class SeasonEnrollmentStatus { NotEnrolled, Enrolled };

struct League : BaseModel {
    std::string id;
    std::string code;
    std::string season_id;
    int rank = 0;
    std::string name;
    int group_size = 0;
    int number_of_groups = 0;
    // Kept as text, so comparing two of these with < compares characters and not dates.
    std::string competition_start_time;
    std::string competition_end_time;
    SNUG_RECORD(League, BaseModel, id, code, season_id, rank, name, group_size, number_of_groups,
                competition_start_time, competition_end_time)
};

// A clan's standing in a league.
struct LeagueClanInfo : BaseModel, StatCounting<LeagueClanInfo, LeagueClanInfoField> {
    std::string league_id;
    std::string clan_id;
    int group_number = 0;
    // The counts from here on have to stay int: CountStat passes over a field of another kind but
    // logs the change all the same.
    int number_of_clan_battle_played = 0;
    int number_of_clan_battle_win = 0;
    int number_of_clan_battle_lose = 0;
    int number_of_clan_battle_draw = 0;
    // With 10 points, UpdateStat(LeagueClanInfoField::trophy_points, 3) leaves 13 here and appends
    // the name with the value 3 to statChanges.
    int trophy_points = 0;
    int number_of_member_match_played = 0;
    int number_of_member_match_win = 0;
    int number_of_member_match_lose = 0;
    int number_of_member_match_draw = 0;
    League league_info;
    Clan clan;
    // StatCounting reaches this list by its name. It gains one entry per UpdateStat call, so two
    // steps on one count stay two entries; clearing it leaves the counts as they are.
    std::vector<StatPoint> statChanges;
    SNUG_RECORD(LeagueClanInfo, BaseModel, league_id, clan_id, group_number,
                number_of_clan_battle_played, number_of_clan_battle_win, number_of_clan_battle_lose,
                number_of_clan_battle_draw, trophy_points, number_of_member_match_played,
                number_of_member_match_win, number_of_member_match_lose,
                number_of_member_match_draw, league_info, clan, statChanges)
};

// One match between a home and an away member. The ids and the infos of the members are separate
// fields, so setting one does not update the other.
struct LeagueMemberMatch : BaseModel {
    template <class T>
    std::optional<T> HomeMemberInfo() const {
        // The caller gets a T of its own, so edits to it do not reach the stored info.
        return home_member_info.Parse<T>();
    }
    template <class T>
    std::optional<T> AwayMemberInfo() const {
        return away_member_info.Parse<T>();
    }
    template <class T>
    std::optional<T> WinnerMemberInfo() const {
        return winner_member_info.Parse<T>();
    }
    template <class T>
    std::optional<T> AttackerMemberInfo() const {
        return attacker_info.Parse<T>();
    }
    template <class T>
    std::optional<T> GetMatchDetails() const {
        return CreateFromJSON<T>(match_details);
    }
    // Replaces the earlier details as a whole; to change one value, read them with
    // GetMatchDetails, edit and set them again.
    void SetMatchDetails(const BaseModel& obj) { match_details = obj.ToJson(); }

    std::string id;
    std::string schedule_id;
    std::string league_id;
    std::string clan_id;
    std::string home_clan_id;
    UserData home_member_info;
    std::string home_member_id;
    std::string away_clan_id;
    UserData away_member_info;
    std::string away_member_id;
    std::string winner_clan_id;
    UserData winner_member_info;
    std::string winner_member_id;
    UserData attacker_info;
    std::string attacker_id;
    std::string date_timestamp;
    std::string match_details;
    LeagueMemberMatchStatus status = LeagueMemberMatchStatus::WaitingForStart;
    SNUG_RECORD(LeagueMemberMatch, BaseModel, id, schedule_id, league_id, clan_id, home_clan_id,
                home_member_info, home_member_id, away_clan_id, away_member_info, away_member_id,
                winner_clan_id, winner_member_info, winner_member_id, attacker_info, attacker_id,
                date_timestamp, match_details, status)
};

// One match day of a league's group.
struct LeagueSchedule : BaseModel {
    std::string id;
    std::string league_id;
    int group_number = 0;
    // Match days count from 1, whereas group_number starts at 0.
    int match_day_no = 1;
    std::string match_day_stamp;
    std::string home_clan_id;
    std::string away_clan_id;
    std::string winner_clan_id;
    // Plain tallies without StatCounting, so changing them leaves no list of changes.
    int number_of_home_match_won = 0;
    int number_of_away_match_won = 0;
    int number_of_match_draw = 0;
    // The clans are held by value beside their ids, so copying a schedule copies all three.
    Clan home_clan;
    Clan away_clan;
    Clan winner_clan;
    SNUG_RECORD(LeagueSchedule, BaseModel, id, league_id, group_number, match_day_no,
                match_day_stamp, home_clan_id, away_clan_id, winner_clan_id,
                number_of_home_match_won, number_of_away_match_won, number_of_match_draw, home_clan,
                away_clan, winner_clan)
};

struct Season : BaseModel {
    std::string id;
    std::string code;
    SeasonMode mode = SeasonMode::League;
    int season_number = 0;
    std::string registration_start_time;
    std::string registration_end_time;
    std::string competition_start_time;
    std::string competition_end_time;
    SeasonStatus status = SeasonStatus::CommingSoon;
    std::vector<Clan> enrolled_clans;
    std::vector<League> leagues;
    // The default is NotEnrolled with an empty league id and group 0, so a group number of 0 does
    // not by itself show that the clan was placed in a group.
    SeasonEnrollmentStatus current_clan_status = SeasonEnrollmentStatus::NotEnrolled;
    std::string current_clan_league_id;
    int current_clan_group_number = 0;
    SNUG_RECORD(Season, BaseModel, id, code, mode, season_number, registration_start_time,
                registration_end_time, competition_start_time, competition_end_time, status,
                enrolled_clans, leagues, current_clan_status, current_clan_league_id,
                current_clan_group_number)
};

}  // namespace snug
