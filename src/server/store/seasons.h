#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/league.h"
#include "platform/io/database.h"
#include "server/server_settings.h"
#include "server/store/clans.h"

namespace snug {

// When each season's phases begin. Season 1 opens at the origin, and each of the others when the
// one before it has rested. A season has one league, whose id is "L" and the season's number.
struct SeasonCalendar {
    SeasonCalendar(const ServerSettings& settings, DateTime origin);

    int MatchDays() const;
    // The season that has not yet finished its competition, and the last that has (0 for none).
    int ActiveAt(DateTime now) const;
    int LastAt(DateTime now) const;
    // Its number, code, times and status, without clans.
    Season Dates(int number, DateTime now) const;
    DateTime RegistrationEnd(int number) const;
    DateTime CompetitionStart(int number) const;
    DateTime CompetitionEnd(int number) const;

    static std::string LeagueId(int number) { return "L" + std::to_string(number); }
    // 0 for an id that names no season.
    static int SeasonOfLeague(std::string_view leagueId);

    DateTime origin;
    double registration;
    double schedule;
    double matchDay;
    double rest;
    int groupSize;

private:
    DateTime Start(int number) const;
};

// The clans that enrolled in each season, the match days that were drawn for them, and the
// matches that their members played. The calendar turns the seasons: a season's schedule is drawn
// when its registration ends, the matches of a match day are closed when the day ends, and the
// match days are added up when its competition ends.
class Seasons {
public:
    Seasons(Database& database, Clans& clans) : _database(database), _clans(clans) {}

    // When season 1 opens if the settings do not say: when this is first asked.
    DateTime Origin(DateTime now);
    // Does what the calendar says should have been done by now.
    void Advance(const SeasonCalendar& calendar, DateTime now);

    void Enrol(int season, std::string_view clanId);
    // In the order of their enrolment, or of their groups once they are drawn.
    std::vector<LeagueClanInfo> LeagueClans(int season);
    std::optional<LeagueClanInfo> LeagueClan(int season, std::string_view clanId);
    void SaveLeagueClan(int season, const LeagueClanInfo& info);

    // A group of 0 is every group.
    std::vector<LeagueSchedule> Schedules(int season, int group);
    std::optional<LeagueSchedule> Schedule(std::string_view scheduleId);
    void SaveSchedule(const LeagueSchedule& schedule);

    LeagueMemberMatch AddMatch(LeagueMemberMatch match);
    std::optional<LeagueMemberMatch> Match(std::string_view matchId);
    std::vector<LeagueMemberMatch> Matches(std::string_view scheduleId);
    void SaveMatch(const LeagueMemberMatch& match);
    // Ends the match with the winner that it names, if any, and counts it for its match day and
    // for both clans.
    void EndMatch(int season, LeagueSchedule& schedule, LeagueMemberMatch& match);

private:
    void Draw(const SeasonCalendar& calendar, int season);
    void CloseMatchDays(const SeasonCalendar& calendar, int season, DateTime now);
    void Complete(int season);
    void AddSchedule(int season, const LeagueSchedule& schedule);

    Database& _database;
    Clans& _clans;
};

}  // namespace snug
