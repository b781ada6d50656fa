#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "social/operations/league_records.h"
#include "social/operations/social_operations.h"

namespace snug {
namespace {

ApiResult<MatchDayReply> WithBothLists(SocialOperations::MatchDayResult onComplete) {
    return [onComplete](const MatchDayReply& reply) {
        CallIfGiven(onComplete, reply.MemberMatches, reply.Schedules);
    };
}

}  // namespace

void SocialOperations::GetGameEventObject(const EventObject& eventObject,
                                          ApiResult<EventObject> onComplete, ApiCodeError onError,
                                          ApiAction onTimeout) {
    GetGameEventObjectRequest request;
    request.EventId = eventObject.event_id;
    request.EventType = eventObject.event_type;
    request.ClanId = eventObject.clan_id;
    request.RunningNumber = eventObject.running_number;
    request.NewObjectInfo = ApiUtils::EncodeXor(eventObject.ToJson());
    Ask(ApiSettings::API_GET_GAME_EVENT_OBJECT, request, &EventObjectReply::GameEventObject,
        onComplete, LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateGameEventObjectPoint(const EventObject& eventObject, int delta,
                                                  ApiResult<EventObject> onComplete,
                                                  ApiCodeError onError, ApiAction onTimeout) {
    UpdateGameEventObjectRequest request;
    request.EventId = eventObject.event_id;
    request.EventType = eventObject.event_type;
    request.ClanId = eventObject.clan_id;
    request.RunningNumber = eventObject.running_number;
    request.Delta = delta;
    Ask(ApiSettings::API_UPDATE_GAME_EVENT_OBJECT, request, &EventObjectReply::GameEventObject,
        onComplete, LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::GetActiveSeason(SeasonMode seasonMode, std::string clanId,
                                       ApiResult<Season> onComplete, ApiCodeError onError,
                                       ApiAction onTimeout) {
    GetActiveSeasonRequest request;
    request.SeasonMode = seasonMode;
    request.ClanId = std::move(clanId);
    Ask(ApiSettings::API_GET_ACTIVE_SEASON, request, &SeasonReply::Season, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::GetLastSeason(SeasonMode seasonMode, std::string clanId,
                                     ApiResult<Season> onComplete, ApiCodeError onError,
                                     ApiAction onTimeout) {
    GetLastSeasonRequest request;
    request.SeasonMode = seasonMode;
    request.ClanId = std::move(clanId);
    Ask(ApiSettings::API_GET_LAST_SEASON, request, &SeasonReply::Season, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::SendSeasonEnrollment(std::string seasonId, std::string clanId,
                                            ApiResult<Season> onComplete, ApiCodeError onError,
                                            ApiAction onTimeout) {
    SendSeasonEnrollmentRequest request;
    request.SeasonId = std::move(seasonId);
    request.ClanId = std::move(clanId);
    Ask(ApiSettings::API_SEND_SEASON_ENROLLMENT, request, &SeasonReply::Season, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::GetLeagueAssignments(std::string seasonId, std::string leagueId,
                                            ListResult<LeagueClanInfo> onComplete,
                                            ApiCodeError onError, ApiAction onTimeout) {
    GetLeagueAssignmentsRequest request;
    request.SeasonId = std::move(seasonId);
    request.LeagueId = std::move(leagueId);
    Ask(ApiSettings::API_GET_LEAGUE_ASSIGNMENTS, request, &LeagueClansReply::LeagueClans,
        onComplete, LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::GetLeagueSchedules(std::string leagueId, int groupNumber,
                                          bool includeMemberInfo,
                                          ListResult<LeagueSchedule> onComplete,
                                          ApiCodeError onError, ApiAction onTimeout) {
    GetLeagueSchedulesRequest request;
    request.LeagueId = std::move(leagueId);
    request.GroupNumber = groupNumber;
    request.IncludeMemberInfo = includeMemberInfo;
    Ask(ApiSettings::API_GET_LEAGUE_SCHEDULE, request, &MatchDayReply::Schedules, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::CreateLeagueMemberMatch(std::string scheduleId, std::string clanId,
                                               std::string otherClanId, std::string otherUserId,
                                               MatchDayResult onComplete, ApiCodeError onError,
                                               ApiAction onTimeout) {
    CreateLeagueMemberMatchRequest request;
    request.ScheduleId = std::move(scheduleId);
    request.ClanId = std::move(clanId);
    request.OtherUserId = std::move(otherUserId);
    request.OtherClanId = std::move(otherClanId);
    Exchange(ApiSettings::API_CREATE_LEAGUE_MEMBER_MATCH, request, WithBothLists(onComplete),
             LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::GetLeagueMemberMatch(std::string scheduleId,
                                            ListResult<LeagueMemberMatch> onComplete,
                                            ApiCodeError onError, ApiAction onTimeout) {
    GetLeagueMemberMatchRequest request;
    request.ScheduleId = std::move(scheduleId);
    Ask(ApiSettings::API_GET_LEAGUE_MEMBER_MATCH, request, &MatchDayReply::MemberMatches,
        onComplete, LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateLeagueMemberMatchResult(
    std::string scheduleId, std::string memberMatchId, std::string clanId, std::string otherClanId,
    std::string otherUserId, std::string winnerId, std::string matchDetails,
    MatchDayResult onComplete, ApiCodeError onError, ApiAction onTimeout) {
    UpdateLeagueMemberMatchResultRequest request;
    request.ScheduleId = std::move(scheduleId);
    request.MemberMatchId = std::move(memberMatchId);
    request.ClanId = std::move(clanId);
    request.OtherUserId = std::move(otherUserId);
    request.OtherClanId = std::move(otherClanId);
    request.WinnerId = std::move(winnerId);
    request.MatchDetails = std::move(matchDetails);
    Exchange(ApiSettings::API_UPDATE_LEAGUE_MEMBER_MATCH_RESULT, request, WithBothLists(onComplete),
             LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateLeagueMemberMatchStatus(std::string memberMatchId,
                                                     LeagueMemberMatchStatus newStatus,
                                                     ApiAction onComplete, ApiCodeError onError,
                                                     ApiAction onTimeout) {
    UpdateLeagueMemberMatchStatusRequest request;
    request.MemberMatchId = std::move(memberMatchId);
    request.NewStatus = newStatus;
    Tell<BaseResponse>(ApiSettings::API_UPDATE_LEAGUE_MEMBER_MATCH_STATUS, request, onComplete,
                       LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateLeagueClanStatPoint(LeagueClanInfo& leagueClanInfo,
                                                 ApiResult<LeagueClanInfo> onComplete,
                                                 ApiCodeError onError, ApiAction onTimeout) {
    UpdateLeagueClanStatPointRequest request;
    request.LeagueId = leagueClanInfo.league_id;
    request.ClanId = leagueClanInfo.clan_id;
    request.StatValues = std::exchange(leagueClanInfo.statChanges, {});
    Ask(ApiSettings::API_UPDATE_LEAGUE_CLAN_STAT_POINT, request, &LeagueClanReply::LeagueClan,
        onComplete, LoggingError(WithErrorCode(onError)), onTimeout);
}

}  // namespace snug
