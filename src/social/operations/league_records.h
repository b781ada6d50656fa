#pragma once

#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/leaderboard.h"
#include "model/records/league.h"

// Event objects, seasons and leagues, on the wire. An operation without fields sends the bare
// header, and replies of one shape share a record.
namespace snug {

struct GetGameEventObjectRequest : BaseRequest {
    int EventId = 0;
    GameEventType EventType = GameEventType::All;
    std::string ClanId = "0";
    int RunningNumber = 0;
    std::string NewObjectInfo;
    SNUG_RECORD(GetGameEventObjectRequest, BaseRequest, EventId, EventType, ClanId, RunningNumber,
                NewObjectInfo)
};

struct UpdateGameEventObjectRequest : BaseRequest {
    int EventId = 0;
    GameEventType EventType = GameEventType::All;
    std::string ClanId = "0";
    int RunningNumber = 0;
    int Delta = 0;
    SNUG_RECORD(UpdateGameEventObjectRequest, BaseRequest, EventId, EventType, ClanId,
                RunningNumber, Delta)
};

struct GetActiveSeasonRequest : BaseRequest {
    snug::SeasonMode SeasonMode = snug::SeasonMode::League;
    std::string ClanId;
    SNUG_RECORD(GetActiveSeasonRequest, BaseRequest, SeasonMode, ClanId)
};

struct GetLastSeasonRequest : BaseRequest {
    snug::SeasonMode SeasonMode = snug::SeasonMode::League;
    std::string ClanId;
    SNUG_RECORD(GetLastSeasonRequest, BaseRequest, SeasonMode, ClanId)
};

struct SendSeasonEnrollmentRequest : BaseRequest {
    std::string SeasonId;
    std::string ClanId;
    SNUG_RECORD(SendSeasonEnrollmentRequest, BaseRequest, SeasonId, ClanId)
};

struct GetLeagueAssignmentsRequest : BaseRequest {
    std::string SeasonId;
    std::string LeagueId;
    SNUG_RECORD(GetLeagueAssignmentsRequest, BaseRequest, SeasonId, LeagueId)
};

struct GetLeagueSchedulesRequest : BaseRequest {
    std::string LeagueId;
    int GroupNumber = 0;
    bool IncludeMemberInfo = false;
    SNUG_RECORD(GetLeagueSchedulesRequest, BaseRequest, LeagueId, GroupNumber, IncludeMemberInfo)
};

struct CreateLeagueMemberMatchRequest : BaseRequest {
    std::string ScheduleId;
    std::string ClanId;
    std::string OtherUserId;
    std::string OtherClanId;
    SNUG_RECORD(CreateLeagueMemberMatchRequest, BaseRequest, ScheduleId, ClanId, OtherUserId,
                OtherClanId)
};

struct GetLeagueMemberMatchRequest : BaseRequest {
    std::string ScheduleId;
    SNUG_RECORD(GetLeagueMemberMatchRequest, BaseRequest, ScheduleId)
};

struct UpdateLeagueMemberMatchResultRequest : BaseRequest {
    std::string ScheduleId;
    std::string MemberMatchId;
    std::string ClanId;
    std::string OtherUserId;
    std::string OtherClanId;
    std::string WinnerId;
    std::string MatchDetails;
    SNUG_RECORD(UpdateLeagueMemberMatchResultRequest, BaseRequest, ScheduleId, MemberMatchId,
                ClanId, OtherUserId, OtherClanId, WinnerId, MatchDetails)
};

struct UpdateLeagueMemberMatchStatusRequest : BaseRequest {
    std::string MemberMatchId;
    LeagueMemberMatchStatus NewStatus = LeagueMemberMatchStatus::WaitingForStart;
    SNUG_RECORD(UpdateLeagueMemberMatchStatusRequest, BaseRequest, MemberMatchId, NewStatus)
};

struct UpdateLeagueClanStatPointRequest : BaseRequest {
    std::string LeagueId;
    std::string ClanId;
    std::vector<StatPoint> StatValues;
    SNUG_RECORD(UpdateLeagueClanStatPointRequest, BaseRequest, LeagueId, ClanId, StatValues)
};

struct EventObjectReply : BaseResponse {
    EventObject GameEventObject;
    SNUG_RECORD(EventObjectReply, BaseResponse, GameEventObject)
};

struct SeasonReply : BaseResponse {
    snug::Season Season;
    SNUG_RECORD(SeasonReply, BaseResponse, Season)
};

struct LeagueClansReply : BaseResponse {
    std::vector<LeagueClanInfo> LeagueClans;
    SNUG_RECORD(LeagueClansReply, BaseResponse, LeagueClans)
};

struct MatchDayReply : BaseResponse {
    std::vector<LeagueMemberMatch> MemberMatches;
    std::vector<LeagueSchedule> Schedules;
    SNUG_RECORD(MatchDayReply, BaseResponse, MemberMatches, Schedules)
};

struct LeagueClanReply : BaseResponse {
    LeagueClanInfo LeagueClan;
    SNUG_RECORD(LeagueClanReply, BaseResponse, LeagueClan)
};

}  // namespace snug
