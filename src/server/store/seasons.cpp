/*
 * Runs the league seasons. SeasonCalendar works out every date from one stored origin and the
 * lengths in the settings, so no dates are stored per season. Seasons keeps the enrolled clans,
 * the schedules and the member matches as JSON records, with their keys in columns. Advance is
 * what moves a season on: it draws the groups after registration, closes the match days that are
 * over, and at the end turns the results into trophies. The flags drawn and completed keep the
 * first and the last of these steps from being repeated.
 */
#include "server/store/seasons.h"

#include <algorithm>
#include <cmath>

#include "model/util/text.h"
#include "model/util/time_text.h"
#include "server/store/stored_record.h"

namespace snug {
namespace {

constexpr double kSecondsPerHour = 3600;
constexpr int kTrophiesForAWin = 3;
constexpr int kTrophiesForADraw = 1;

// The clans come from their own table when they are read.
std::string Stored(LeagueClanInfo info) {
    info.clan = {};
    info.league_info = {};
    info.statChanges.clear();
    return info.ToJson();
}

std::string Stored(LeagueSchedule schedule) {
    // The id comes back from its column. The clan ids, the group and the day stay in the record,
    // because reading a schedule restores nothing but its id.
    schedule.id.clear();
    schedule.home_clan = {};
    schedule.away_clan = {};
    schedule.winner_clan = {};
    return schedule.ToJson();
}

std::string Stored(LeagueMemberMatch match) {
    // The schedule_id stays in the record, as Match and Matches fill in only the id.
    match.id.clear();
    return match.ToJson();
}

}  // namespace

SeasonCalendar::SeasonCalendar(const ServerSettings& settings, DateTime start)
    : origin(start),
      registration(settings.SeasonRegistrationHours * kSecondsPerHour),
      schedule(settings.SeasonScheduleHours * kSecondsPerHour),
      matchDay(settings.SeasonMatchDayHours * kSecondsPerHour),
      rest(settings.SeasonRestHours * kSecondsPerHour),
      groupSize(settings.LeagueGroupSize) {}

// Each clan of a full group meets each other once, a day at a time.
int SeasonCalendar::MatchDays() const {
    // An odd group needs one day more, since one clan rests on each: 4 clans need 3 days and 5
    // clans need 5.
    return groupSize - 1 + groupSize % 2;
}

DateTime SeasonCalendar::Start(int number) const {
    // Seasons follow each other without gaps, and season 1 starts at the origin. ActiveAt divides
    // by this same length, so the two sums have to change together.
    const double length = registration + schedule + MatchDays() * matchDay + rest;
    return origin.AddSeconds((number - 1) * length);
}

DateTime SeasonCalendar::RegistrationEnd(int number) const {
    return Start(number).AddSeconds(registration);
}

DateTime SeasonCalendar::CompetitionStart(int number) const {
    return RegistrationEnd(number).AddSeconds(schedule);
}

DateTime SeasonCalendar::CompetitionEnd(int number) const {
    return CompetitionStart(number).AddSeconds(MatchDays() * matchDay);
}

int SeasonCalendar::ActiveAt(DateTime now) const {
    const double length = registration + schedule + MatchDays() * matchDay + rest;
    // The division finds the season whose span holds `now`; a time before the origin gives season
    // 1.
    int number = std::max(1, 1 + static_cast<int>(std::floor(now.SecondsSince(origin) / length)));
    // Once the competition is over, the rest already counts towards the next season. If a season
    // lasts 10 days with 2 of rest, day 7 belongs to season 1, and from day 8 on the active one is
    // 2.
    return now < CompetitionEnd(number) ? number : number + 1;
}

int SeasonCalendar::LastAt(DateTime now) const {
    // Gives 0 while the first season is still running, as none has ended yet.
    return ActiveAt(now) - 1;
}

Season SeasonCalendar::Dates(int number, DateTime now) const {
    Season season;
    season.id = std::to_string(number);
    season.code = "S" + season.id;
    season.season_number = number;
    season.registration_start_time = UtcTimeText(Start(number));
    season.registration_end_time = UtcTimeText(RegistrationEnd(number));
    season.competition_start_time = UtcTimeText(CompetitionStart(number));
    season.competition_end_time = UtcTimeText(CompetitionEnd(number));
    using enum SeasonStatus;
    // The tests go from the earliest date to the latest, and the first that holds decides. Each
    // date belongs to the phase it opens: at RegistrationEnd exactly, the status is already
    // ScheduleGenerated.
    season.status = now < Start(number)              ? CommingSoon
                    : now < RegistrationEnd(number)  ? OpenForRegistration
                    : now < CompetitionStart(number) ? ScheduleGenerated
                    : now < CompetitionEnd(number)   ? InProgress
                                                     : Completed;
    return season;
}

int SeasonCalendar::SeasonOfLeague(std::string_view leagueId) {
    if (!leagueId.starts_with('L')) {
        return 0;
    }
    // "L12" gives 12. Text that is no number and negative numbers give 0, which ActiveAt never
    // returns.
    return std::max(0, ParseInt(leagueId.substr(1)).value_or(0));
}

DateTime Seasons::Origin(DateTime now) {
    // The first call fixes the origin for good; later ones run into the row with id 1, change
    // nothing and read the stored ticks. All dates hang on this value, so changing it would shift
    // every season.
    _database.Execute("INSERT INTO season_origin (id, ticks) VALUES (1, ?) ON CONFLICT DO NOTHING",
                      {now.ticks});
    return {_database.Query("SELECT ticks FROM season_origin").at(0).Number(0)};
}

void Seasons::Advance(const SeasonCalendar& calendar, DateTime now) {
    // The steps depend on each other: closing needs the schedules of the draw, and completing
    // needs the final counts of the closed days. If nobody calls this until after a season's end,
    // one call does all three in turn.
    for (const SqlRow& row :
         _database.Query("SELECT number, drawn FROM seasons WHERE NOT completed ORDER BY number")) {
        const int season = static_cast<int>(row.Number(0));
        // The flag was read before the loop, and a second draw would add every schedule again.
        if (row.Number(1) == 0 && now >= calendar.RegistrationEnd(season)) {
            Draw(calendar, season);
        }
        CloseMatchDays(calendar, season, now);
        if (now >= calendar.CompetitionEnd(season)) {
            Complete(season);
        }
    }
}

void Seasons::Enrol(int season, std::string_view clanId) {
    // The first clan to enrol creates the season's row. A season in which nobody enrolled has
    // none, so Advance passes it over.
    _database.Execute("INSERT OR IGNORE INTO seasons (number) VALUES (?)", {season});
    LeagueClanInfo info;
    info.clan_id = clanId;
    _database.Execute("INSERT INTO season_clans (season, clan, record) VALUES (?, ?, ?)",
                      {season, clanId, Stored(info)});
}

// The strongest clans meet each other; each group plays a round robin, in which one clan of an odd
// number rests on each day.
void Seasons::Draw(const SeasonCalendar& calendar, int season) {
    std::vector<LeagueClanInfo> drawn = LeagueClans(season);
    // The trophies are those of the clan's current record, which LeagueClans has just looked up.
    // The sort is stable, so clans with equal trophies stay in the order of their enrolment.
    std::ranges::stable_sort(drawn, std::greater(), [](const LeagueClanInfo& info) {
        return info.clan.league_master_trophy_points;
    });
    const int groupSize = calendar.groupSize;
    // The last group takes what is left: 10 clans in groups of 4 make groups of 4, 4 and 2. Groups
    // are numbered from 1 because Schedules takes 0 to mean all of them.
    for (size_t first = 0; first < drawn.size(); first += groupSize) {
        const int group = static_cast<int>(first / groupSize) + 1;
        std::vector<std::string> ids;
        for (size_t i = first; i < std::min(drawn.size(), first + groupSize); ++i) {
            drawn[i].league_id = SeasonCalendar::LeagueId(season);
            drawn[i].group_number = group;
            SaveLeagueClan(season, drawn[i]);
            ids.push_back(drawn[i].clan_id);
        }
        // An empty id fills up an odd group, and whoever is paired with it rests that day.
        if (ids.size() % 2 == 1) {
            ids.emplace_back();
        }
        // The list is paired from its ends inwards. With A B C D, day 1 has A-D and B-C; turned to
        // A D B C, day 2 has A-C and D-B; turned to A C D B, day 3 has A-B and C-D. A smaller last
        // group is done in fewer days.
        for (int day = 1; day < std::ssize(ids); ++day) {
            for (size_t i = 0; i < ids.size() / 2; ++i) {
                // Home and away change places on even days, as the first clan never moves and
                // would otherwise be at home every day.
                const std::string& home = day % 2 == 1 ? ids[i] : ids[ids.size() - 1 - i];
                const std::string& away = day % 2 == 1 ? ids[ids.size() - 1 - i] : ids[i];
                if (home.empty() || away.empty()) {
                    continue;
                }
                LeagueSchedule schedule;
                schedule.league_id = SeasonCalendar::LeagueId(season);
                schedule.group_number = group;
                schedule.match_day_no = day;
                // Day 1 begins with the competition itself. CloseMatchDays reads this text back to
                // learn when the day ends.
                schedule.match_day_stamp = UtcTimeText(
                    calendar.CompetitionStart(season).AddSeconds((day - 1) * calendar.matchDay));
                schedule.home_clan_id = home;
                schedule.away_clan_id = away;
                AddSchedule(season, schedule);
            }
            // Moves the last id to the second place and the others one further, while the first
            // stays; this is what gives new pairs each day.
            std::rotate(ids.begin() + 1, ids.end() - 1, ids.end());
        }
    }
    _database.Execute("UPDATE seasons SET drawn = 1 WHERE number = ?", {season});
}

// A match that nobody reported by the end of its day ends as a draw, so that the day's counts are
// final: it is a win for neither clan.
void Seasons::CloseMatchDays(const SeasonCalendar& calendar, int season, DateTime now) {
    using enum LeagueMemberMatchStatus;
    for (const SqlRow& row : _database.Query(
             "SELECT league_matches.id, league_matches.schedule FROM league_matches "
             "JOIN league_schedules ON league_schedules.id = league_matches.schedule "
             "WHERE league_schedules.season = ? AND "
             "json_extract(league_matches.record, '$.status') IN (?, ?) ORDER BY league_matches.id",
             {season, static_cast<int64_t>(WaitingForStart), static_cast<int64_t>(InProgress)})) {
        // Read anew for each match, because EndMatch may just have raised the counts of this same
        // schedule. A copy from before would write the old counts back. The join makes sure that
        // the schedule exists.
        LeagueSchedule schedule = Schedule(row.Text(1)).value();
        const DateTime dayEnd =
            ParseServerTime(schedule.match_day_stamp).AddSeconds(calendar.matchDay);
        if (now >= dayEnd) {
            LeagueMemberMatch match = Match(row.Text(0)).value();
            EndMatch(season, schedule, match);
        }
    }
}

// A match day goes to the clan whose members won more of its matches. The counts grow within their
// bounds, as every count does.
void Seasons::Complete(int season) {
    // Group 0 asks for the schedules of all groups.
    for (LeagueSchedule& schedule : Schedules(season, 0)) {
        // With 3 matches won at home and 2 away the home clan takes the day; 2 against 2 leaves
        // the winner empty, which is a draw below.
        const int margin = schedule.number_of_home_match_won - schedule.number_of_away_match_won;
        schedule.winner_clan_id = margin > 0   ? schedule.home_clan_id
                                  : margin < 0 ? schedule.away_clan_id
                                               : "";
        SaveSchedule(schedule);
        for (const std::string& side : {schedule.home_clan_id, schedule.away_clan_id}) {
            using enum LeagueClanInfoField;
            // Read and saved again for each schedule, so the results add up over the days: two
            // wins and a draw give 3 + 3 + 1 = 7 trophies. Only enrolled clans are drawn, so the
            // record is there.
            LeagueClanInfo info = LeagueClan(season, side).value();
            info.UpdateStat(number_of_clan_battle_played, 1);
            if (schedule.winner_clan_id.empty()) {
                info.UpdateStat(number_of_clan_battle_draw, 1);
                info.UpdateStat(trophy_points, kTrophiesForADraw);
            } else if (schedule.winner_clan_id == side) {
                info.UpdateStat(number_of_clan_battle_win, 1);
                info.UpdateStat(trophy_points, kTrophiesForAWin);
            } else {
                info.UpdateStat(number_of_clan_battle_lose, 1);
            }
            SaveLeagueClan(season, info);
        }
    }
    // Runs after the loop over the schedules, when trophy_points are complete, so each clan is
    // credited once with its season's total. A clan that is no longer found is skipped. The new
    // total decides its group in later draws.
    for (const LeagueClanInfo& info : LeagueClans(season)) {
        if (std::optional<Clan> clan = _clans.Find(info.clan_id)) {
            clan->UpdateStat(ClanField::league_master_trophy_points, info.trophy_points);
            _clans.Save(*clan);
        }
    }
    // From here on Advance leaves the season out; without this, the next call would hand out the
    // trophies again.
    _database.Execute("UPDATE seasons SET completed = 1 WHERE number = ?", {season});
}

std::vector<LeagueClanInfo> Seasons::LeagueClans(int season) {
    std::vector<LeagueClanInfo> infos;
    // Before the draw the clans still share one group number, so rowid alone decides and gives the
    // order of enrolment.
    for (const SqlRow& row :
         _database.Query("SELECT clan, record FROM season_clans WHERE season = ? ORDER BY "
                         "json_extract(record, '$.group_number'), rowid",
                         {season})) {
        LeagueClanInfo& info = infos.emplace_back(StoredRecord<LeagueClanInfo>(row.Text(1)));
        info.clan_id = row.Text(0);
        // The clan is looked up at each read and so is up to date; one that is not found comes as
        // an empty Clan, while clan_id keeps its id.
        info.clan = _clans.Find(info.clan_id).value_or(Clan());
    }
    return infos;
}

std::optional<LeagueClanInfo> Seasons::LeagueClan(int season, std::string_view clanId) {
    const auto found = _database.Query(
        "SELECT record FROM season_clans WHERE season = ? AND clan = ?", {season, clanId});
    if (found.empty()) {
        return std::nullopt;
    }
    LeagueClanInfo info = StoredRecord<LeagueClanInfo>(found[0].Text(0));
    info.clan_id = clanId;
    info.clan = _clans.Find(clanId).value_or(Clan());
    return info;
}

void Seasons::SaveLeagueClan(int season, const LeagueClanInfo& info) {
    // Only updates: a clan that has not enrolled gets no row from this.
    _database.Execute("UPDATE season_clans SET record = ? WHERE season = ? AND clan = ?",
                      {Stored(info), season, info.clan_id});
}

void Seasons::AddSchedule(int season, const LeagueSchedule& schedule) {
    // The group is stored in grp as well as in the record, so that Schedules can filter by the
    // column.
    _database.Execute("INSERT INTO league_schedules (season, grp, record) VALUES (?, ?, ?)",
                      {season, schedule.group_number, Stored(schedule)});
}

std::vector<LeagueSchedule> Seasons::Schedules(int season, int group) {
    std::vector<LeagueSchedule> schedules;
    // The day comes first in the order, so with all groups asked for, day 1 of every group
    // precedes day 2 of any.
    for (const SqlRow& row : _database.Query(
             "SELECT id, record FROM league_schedules WHERE season = ?1 AND (?2 = 0 OR grp = ?2) "
             "ORDER BY json_extract(record, '$.match_day_no'), grp, id",
             {season, group})) {
        LeagueSchedule& schedule =
            schedules.emplace_back(StoredRecord<LeagueSchedule>(row.Text(1)));
        schedule.id = row.Text(0);
    }
    return schedules;
}

std::optional<LeagueSchedule> Seasons::Schedule(std::string_view scheduleId) {
    const auto found =
        _database.Query("SELECT record FROM league_schedules WHERE id = ?", {scheduleId});
    if (found.empty()) {
        return std::nullopt;
    }
    LeagueSchedule schedule = StoredRecord<LeagueSchedule>(found[0].Text(0));
    schedule.id = scheduleId;
    return schedule;
}

void Seasons::SaveSchedule(const LeagueSchedule& schedule) {
    _database.Execute("UPDATE league_schedules SET record = ? WHERE id = ?",
                      {Stored(schedule), schedule.id});
}

LeagueMemberMatch Seasons::AddMatch(LeagueMemberMatch match) {
    _database.Execute("INSERT INTO league_matches (schedule, record) VALUES (?, ?)",
                      {match.schedule_id, Stored(match)});
    // The record was stored without an id, which is known only now; the caller gets the match with
    // it and can pass it to SaveMatch.
    match.id = _database.LastInsertedId();
    return match;
}

std::optional<LeagueMemberMatch> Seasons::Match(std::string_view matchId) {
    const auto found = _database.Query("SELECT record FROM league_matches WHERE id = ?", {matchId});
    if (found.empty()) {
        return std::nullopt;
    }
    LeagueMemberMatch match = StoredRecord<LeagueMemberMatch>(found[0].Text(0));
    match.id = matchId;
    return match;
}

std::vector<LeagueMemberMatch> Seasons::Matches(std::string_view scheduleId) {
    std::vector<LeagueMemberMatch> matches;
    for (const SqlRow& row :
         _database.Query("SELECT id, record FROM league_matches WHERE schedule = ? ORDER BY id",
                         {scheduleId})) {
        LeagueMemberMatch& match =
            matches.emplace_back(StoredRecord<LeagueMemberMatch>(row.Text(1)));
        match.id = row.Text(0);
    }
    return matches;
}

void Seasons::SaveMatch(const LeagueMemberMatch& match) {
    _database.Execute("UPDATE league_matches SET record = ? WHERE id = ?",
                      {Stored(match), match.id});
}

// Changes the caller's match and schedule and saves both whole, so the schedule has to be freshly
// read. Every call raises the counts, so a match must be ended only once.
void Seasons::EndMatch(int season, LeagueSchedule& schedule, LeagueMemberMatch& match) {
    match.status = LeagueMemberMatchStatus::Completed;
    if (match.winner_clan_id.empty()) {
        ++schedule.number_of_match_draw;
    } else {
        // A winner other than the home clan counts as the away clan.
        ++(match.winner_clan_id == match.home_clan_id ? schedule.number_of_home_match_won
                                                      : schedule.number_of_away_match_won);
    }
    SaveMatch(match);
    SaveSchedule(schedule);
    for (const std::string& side : {schedule.home_clan_id, schedule.away_clan_id}) {
        // Managers add to these counts as well, so one may already stand at its bound.
        using enum LeagueClanInfoField;
        // Played goes up for both clans, then one more count for each: a win for one and a loss
        // for the other, or a draw for both. Trophies wait until Complete.
        LeagueClanInfo info = LeagueClan(season, side).value();
        info.UpdateStat(number_of_member_match_played, 1);
        info.UpdateStat(match.winner_clan_id.empty()   ? number_of_member_match_draw
                        : match.winner_clan_id == side ? number_of_member_match_win
                                                       : number_of_member_match_lose,
                        1);
        SaveLeagueClan(season, info);
    }
}

}  // namespace snug
