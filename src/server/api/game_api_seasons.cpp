/*
 * Runs the league seasons: enrolling clans, showing seasons, groups and match days, and taking
 * member matches from creation to result. Dates come from the SeasonCalendar that Calendar()
 * builds once per request; its first call also moves the stored seasons on to _now, so what is
 * read after it is current. A league id leads back to its season number, which is how schedules
 * and leagues find their season. The match handlers look up the record, check the caller and the
 * state of play, write the match and, where a result or a new match is stored, answer with
 * MatchDay.
 */
#include "model/util/text.h"
#include "model/util/time_text.h"
#include "server/api/clan_rules.h"
#include "server/api/game_api.h"
#include "social/operations/league_records.h"

namespace snug {
namespace {

using enum ApiErrorCode;
using enum LeagueMemberMatchStatus;

// These are the two statuses from which a match can still get a result or be cancelled. An
// attacker with such a match on a match day cannot start another there.
bool IsOpen(const LeagueMemberMatch& match) {
    return match.status == WaitingForStart || match.status == InProgress;
}

}  // namespace

// The seasons move on with the backend's clock, whenever anyone asks about them: once a request,
// so that all of it sees one moment.
const SeasonCalendar& GameApi::Calendar() {
    // The filled _calendar also marks that the seasons have been advanced, so later calls in the
    // same request do neither step again.
    if (!_calendar) {
        // A start given in the settings takes precedence; the store is asked for an origin only
        // when there is none.
        const DateTime origin = _settings.SeasonStart.empty()
                                    ? _store.seasons.Origin(_now)
                                    : ParseServerTime(_settings.SeasonStart);
        _calendar.emplace(_settings, origin);
        _store.seasons.Advance(*_calendar, _now);
    }
    return *_calendar;
}

// Puts a season together for a reply: its dates from the calendar, one league built here from the
// season's own values, and the clans from the store. With an empty clanId no clan's own standing
// is asked for, and the current_clan fields keep what Dates gave them.
Season GameApi::Shown(int number, const std::string& clanId) {
    const SeasonCalendar& calendar = Calendar();
    Season season = calendar.Dates(number, _now);
    // This reference stays valid through the loop below because nothing more is added to
    // season.leagues.
    League& league = season.leagues.emplace_back();
    league.id = SeasonCalendar::LeagueId(number);
    league.code = league.id;
    league.season_id = season.id;
    league.rank = 1;
    league.name = "League";
    league.group_size = calendar.groupSize;
    league.competition_start_time = season.competition_start_time;
    league.competition_end_time = season.competition_end_time;
    for (const LeagueClanInfo& info : _store.seasons.LeagueClans(number)) {
        season.enrolled_clans.push_back(info.clan);
        // The number of groups is the highest group number met, not a count of clans: a clan in
        // group 3 raises it to at least 3, however many clans share that group.
        league.number_of_groups = std::max(league.number_of_groups, info.group_number);
        if (info.clan_id == clanId) {
            season.current_clan_status = SeasonEnrollmentStatus::Enrolled;
            season.current_clan_league_id = info.league_id;
            season.current_clan_group_number = info.group_number;
        }
    }
    return season;
}

int GameApi::FoundSeason(std::string_view field) {
    // Text that is no number becomes 0 and is refused like any other number outside 1 to the
    // active season.
    const int number = ParseInt(_request.Text(field)).value_or(0);
    if (number < 1 || number > Calendar().ActiveAt(_now)) {
        throw ApiRefusal(NoSeasonFound, "There is no such season");
    }
    return number;
}

Json GameApi::GetActiveSeason() {
    const int number = Calendar().ActiveAt(_now);
    return ReplyOf(&SeasonReply::Season, Shown(number, _request.Text("ClanId")));
}

Json GameApi::GetLastSeason() {
    const int number = Calendar().LastAt(_now);
    // Seasons count from 1, so a lower number means that there is none to show.
    if (number < 1) {
        throw ApiRefusal(NoSeasonFound, "No season has ended yet");
    }
    return ReplyOf(&SeasonReply::Season, Shown(number, _request.Text("ClanId")));
}

Json GameApi::SendSeasonEnrollment() {
    const int number = FoundSeason("SeasonId");
    const Clan clan = FoundClan("ClanId");
    // The clan must exist before the caller's standing in it can be checked, and both come before
    // anything is said about its enrolment.
    Manager(clan.id);
    // Tested ahead of the registration period, so a clan that is already in hears that even after
    // registration has closed.
    if (_store.seasons.LeagueClan(number, clan.id)) {
        throw ApiRefusal(ClanHasAlreadyEnrolled, "The clan has enrolled already");
    }
    if (Calendar().Dates(number, _now).status != SeasonStatus::OpenForRegistration) {
        throw ApiRefusal(EnrollmentUpdateFailed, "The season is not open for registration");
    }
    _store.seasons.Enrol(number, clan.id);
    // Shown reads the clans again after Enrol, so the reply already lists this clan and gives its
    // status as Enrolled.
    return ReplyOf(&SeasonReply::Season, Shown(number, clan.id));
}

Json GameApi::GetLeagueAssignments() {
    const int number = FoundSeason("SeasonId");
    const std::string leagueId = _request.Text("LeagueId");
    std::vector<LeagueClanInfo> infos = _store.seasons.LeagueClans(number);
    const Season season = Shown(number, "");
    // An empty LeagueId keeps every clan of the season, also those that have no league yet.
    std::erase_if(infos, [&](const LeagueClanInfo& info) {
        return !leagueId.empty() && info.league_id != leagueId;
    });
    for (LeagueClanInfo& info : infos) {
        // A clan not yet placed in a league gets an empty League. The others share the one league
        // that Shown adds to each season, so at(0) finds it.
        info.league_info = info.league_id.empty() ? League() : season.leagues.at(0);
    }
    return ReplyOf(&LeagueClansReply::LeagueClans, std::move(infos));
}

Json GameApi::GetLeagueSchedules() {
    const int number = SeasonCalendar::SeasonOfLeague(_request.Text("LeagueId"));
    // The same range as in FoundSeason, but for a number taken from a league id. For a number of 1
    // or more, the call to Calendar also advances the seasons before the schedules are read.
    if (number < 1 || number > Calendar().ActiveAt(_now)) {
        throw ApiRefusal(NoSeasonFound, "There is no such league");
    }
    const bool withMembers = _request.Get("IncludeMemberInfo", false);
    std::vector<LeagueSchedule> schedules =
        _store.seasons.Schedules(number, _request.Get("GroupNumber", 0));
    for (LeagueSchedule& schedule : schedules) {
        // Relies on the clans of a schedule staying in the store, since value() throws when Find
        // comes back empty. Members are included only for the two sides, not for the winner, who
        // is one of them.
        schedule.home_clan = Shown(_store.clans.Find(schedule.home_clan_id).value(), withMembers);
        schedule.away_clan = Shown(_store.clans.Find(schedule.away_clan_id).value(), withMembers);
        if (!schedule.winner_clan_id.empty()) {
            schedule.winner_clan = Shown(_store.clans.Find(schedule.winner_clan_id).value(), false);
        }
    }
    return ReplyOf(&MatchDayReply::Schedules, std::move(schedules));
}

// The seasons move on first, so that the matches of a day that is over are seen closed.
LeagueSchedule GameApi::FoundSchedule(int& season) {
    Calendar();
    std::optional<LeagueSchedule> schedule =
        _store.seasons.Schedule(_request.FilledText("ScheduleId"));
    if (!schedule) {
        throw ApiRefusal(MatchInformationInvalid, "There is no such match day");
    }
    // The season is handed back through the parameter, and only when the schedule was found;
    // callers pass it on to RequireMatchDay and EndMatch.
    season = SeasonCalendar::SeasonOfLeague(schedule->league_id);
    return *schedule;
}

// Matches are played on their own match day only.
void GameApi::RequireMatchDay(int season, const LeagueSchedule& schedule) {
    const SeasonCalendar& calendar = Calendar();
    if (calendar.Dates(season, _now).status != SeasonStatus::InProgress) {
        throw ApiRefusal(SeasonIsNotInCompetitionPeriod, "The season is not being played");
    }
    const DateTime day = ParseServerTime(schedule.match_day_stamp);
    // The start belongs to the day and the end does not, so a moment cannot fall into two days
    // that follow each other. With a start of 12:00:00 and a matchDay of 3600 seconds, 12:59:59 is
    // accepted and 13:00:00 refused.
    if (_now < day || _now >= day.AddSeconds(calendar.matchDay)) {
        throw ApiRefusal(WrongScheduleMatchDay, "This is not that match day");
    }
}

// The schedule is read again by its id, so that the reply shows what the store holds after a write
// and not the copy fetched before it.
Json GameApi::MatchDay(const LeagueSchedule& schedule) {
    MatchDayReply reply;
    reply.MemberMatches = _store.seasons.Matches(schedule.id);
    reply.Schedules = {_store.seasons.Schedule(schedule.id).value()};
    return JsonOf(reply);
}

// The caller attacks a member of the clan that their own clan meets on this match day.
Json GameApi::CreateLeagueMemberMatch() {
    int season = 0;
    const LeagueSchedule schedule = FoundSchedule(season);
    RequireMatchDay(season, schedule);
    const std::string clanId = _request.FilledText("ClanId");
    const std::string otherClanId = _request.FilledText("OtherClanId");
    const std::string otherUserId = _request.FilledText("OtherUserId");
    // The two clans must be exactly the pair of this schedule, in either order. Which order fits
    // tells the caller's side, and that decides below who is the home member.
    const bool isHome = clanId == schedule.home_clan_id && otherClanId == schedule.away_clan_id;
    const bool isAway = clanId == schedule.away_clan_id && otherClanId == schedule.home_clan_id;
    const std::optional<ClanMember> other = _store.clans.Member(otherClanId, otherUserId);
    // A wrong pair of clans, an opponent who is not in the other clan and one who is not yet
    // approved all get the same refusal.
    if (!(isHome || isAway) || !other || other->status != ClanMemberStatus::Approved) {
        throw ApiRefusal(MatchInformationInvalid, "Those do not meet on this match day");
    }
    OwnMembership(clanId);
    for (const LeagueMemberMatch& played : _store.seasons.Matches(schedule.id)) {
        // Only the caller's own attacks count. Being attacked by someone else does not keep them
        // from attacking.
        if (played.attacker_id == _userId && IsOpen(played)) {
            throw ApiRefusal(LeagueMatchInvalidStatus, "The caller's last match is not over");
        }
    }
    LeagueMemberMatch match;
    match.schedule_id = schedule.id;
    match.league_id = schedule.league_id;
    match.clan_id = clanId;
    match.home_clan_id = schedule.home_clan_id;
    match.away_clan_id = schedule.away_clan_id;
    // Home and away follow the clans' sides on the schedule and not who attacks: when a player of
    // the away clan attacks, otherUserId is the home member and the caller the away member.
    match.home_member_id = isHome ? _userId : otherUserId;
    match.away_member_id = isHome ? otherUserId : _userId;
    match.home_member_info = PlayerInfoOf(match.home_member_id);
    match.away_member_info = PlayerInfoOf(match.away_member_id);
    match.attacker_id = _userId;
    match.attacker_info = PlayerInfoOf(_userId);
    match.date_timestamp = UtcTimeText(_now);
    // A match made here begins at once and does not pass through WaitingForStart.
    match.status = InProgress;
    _store.seasons.AddMatch(match);
    return MatchDay(schedule);
}

Json GameApi::GetLeagueMemberMatch() {
    // FoundSchedule needs somewhere to put the season, though this handler has no use for it.
    int season = 0;
    return ReplyOf(&MatchDayReply::MemberMatches, _store.seasons.Matches(FoundSchedule(season).id));
}

// The attacker reports how the match ended, once; "" is a draw.
Json GameApi::UpdateLeagueMemberMatchResult() {
    int season = 0;
    LeagueSchedule schedule = FoundSchedule(season);
    // Read after FoundSchedule, which has moved the seasons on by then; a match read earlier could
    // still look open although its day is over.
    std::optional<LeagueMemberMatch> match =
        _store.seasons.Match(_request.FilledText("MemberMatchId"));
    // The match must belong to the schedule named in the request, because the day check and
    // EndMatch below both work with that schedule.
    if (!match || match->schedule_id != schedule.id) {
        throw ApiRefusal(LeagueMatchDoesNotExist, "There is no such match");
    }
    RequireOwn(match->attacker_id);
    // This is what lets a result be reported only for a match that is still open; a cancelled
    // match is refused as well.
    if (!IsOpen(*match)) {
        throw ApiRefusal(LeagueMatchInvalidStatus, "The match is over");
    }
    RequireMatchDay(season, schedule);
    const std::string winner = _request.Text("WinnerId");
    if (!winner.empty() && winner != match->home_member_id && winner != match->away_member_id) {
        throw ApiRefusal(MatchInformationInvalid, "The winner did not play");
    }
    match->match_details = _request.Text("MatchDetails");
    match->winner_member_id = winner;
    if (!winner.empty()) {
        const bool homeWon = winner == match->home_member_id;
        // The winning clan is derived from the side that the winner played on, so the request
        // cannot name a clan that does not fit. In a draw this block is skipped and only
        // winner_member_id is written, as "".
        match->winner_clan_id = homeWon ? match->home_clan_id : match->away_clan_id;
        match->winner_member_info = PlayerInfoOf(winner);
    }
    _store.seasons.EndMatch(season, schedule, *match);
    return MatchDay(schedule);
}

// The attacker may start a waiting match, or call off one that has not ended.
Json GameApi::UpdateLeagueMemberMatchStatus() {
    // No schedule is looked up here, so the seasons are moved on directly, before the match is
    // read.
    Calendar();
    std::optional<LeagueMemberMatch> match =
        _store.seasons.Match(_request.FilledText("MemberMatchId"));
    if (!match) {
        throw ApiRefusal(LeagueMatchDoesNotExist, "There is no such match");
    }
    RequireOwn(match->attacker_id);
    const auto status = _request.Get<LeagueMemberMatchStatus>("NewStatus");
    // A waiting match may become InProgress or Cancelled and a running one only Cancelled. Asking
    // to start a match that is already running is refused.
    const bool isStart = status == InProgress && match->status == WaitingForStart;
    if (!(isStart || (status == Cancelled && IsOpen(*match)))) {
        throw ApiRefusal(LeagueMatchInvalidStatus, "The match's status does not allow that");
    }
    match->status = status;
    _store.seasons.SaveMatch(*match);
    return Json::Object();
}

Json GameApi::UpdateLeagueClanStatPoint() {
    const int season = SeasonCalendar::SeasonOfLeague(_request.Text("LeagueId"));
    std::optional<LeagueClanInfo> info =
        _store.seasons.LeagueClan(season, _request.FilledText("ClanId"));
    // The store looks the clan up by season, so the league id is compared as well; it can differ
    // when the clan has not been placed in a league.
    if (!info || info->league_id != _request.Text("LeagueId")) {
        throw ApiRefusal(InvalidLeagueClanInfo, "The clan plays in no such league");
    }
    Manager(info->clan_id);
    // The values are added to *info itself, which is then both saved and returned. The clan's
    // record is written once, after the whole list has been taken in.
    clan_rules::AddStatValues<LeagueClanInfoField>(
        *info, _request.List<StatPoint>("StatValues", kMostListed, true), InvalidLeagueClanInfo,
        {LeagueClanInfoField::trophy_points});
    _store.seasons.SaveLeagueClan(season, *info);
    return ReplyOf(&LeagueClanReply::LeagueClan, *info);
}

}  // namespace snug
