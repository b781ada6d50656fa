#pragma once

#include <map>
#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/clan.h"
#include "model/records/leaderboard.h"

// Clans and their members, on the wire. An operation without fields sends the bare header, and
// replies of one shape share a record.
namespace snug {

struct AddGameClanRequest : BaseRequest {
    std::string ClanName;
    std::string CountryName;
    std::string Description;
    std::string AvatarDetails;
    snug::ClanJoinType ClanJoinType = snug::ClanJoinType::Open;
    int RequiredMemberLevel = 4;
    SNUG_RECORD(AddGameClanRequest, BaseRequest, ClanName, CountryName, Description, AvatarDetails,
                ClanJoinType, RequiredMemberLevel)
};

struct UpdateGameClanRequest : BaseRequest {
    std::string ClanId;
    std::string ClanName;
    std::string CountryName;
    ClanStatus Status = ClanStatus::Active;
    std::string Description;
    std::string AvatarDetails;
    int RequiredMemberLevel = 4;
    ClanJoinType JoinType = ClanJoinType::Open;
    SNUG_RECORD(UpdateGameClanRequest, BaseRequest, ClanId, ClanName, CountryName, Status,
                Description, AvatarDetails, RequiredMemberLevel, JoinType)
};

struct UpdateGameClanStatPointRequest : BaseRequest {
    std::string ClanId;
    std::vector<StatPoint> StatValues;
    SNUG_RECORD(UpdateGameClanStatPointRequest, BaseRequest, ClanId, StatValues)
};

// No operation takes it, and a map has no JSON form.
struct UpdateGameClanStatRequest : BaseRequest {
    std::string ClanId;
    std::map<std::string, int> TestDictionary;
    SNUG_RECORD(UpdateGameClanStatRequest, BaseRequest, ClanId)
};

struct SearchClanByNameRequest : BaseRequest {
    std::string Keyword;
    std::string CountryName;
    int UserLevel = 0;
    int Limit = 10;
    int Page = 1;
    SNUG_RECORD(SearchClanByNameRequest, BaseRequest, Keyword, CountryName, UserLevel, Limit, Page)
};

struct GetRecommendedClansRequest : BaseRequest {
    std::string CountryName;
    int UserLevel = 4;
    int Limit = 10;
    int Page = 1;
    SNUG_RECORD(GetRecommendedClansRequest, BaseRequest, CountryName, UserLevel, Limit, Page)
};

struct GetClanInfoRequest : BaseRequest {
    std::string ClanId;
    bool IncludeMemberInfo = false;
    SNUG_RECORD(GetClanInfoRequest, BaseRequest, ClanId, IncludeMemberInfo)
};

struct GetClanLeaderBoardRequest : BaseRequest {
    ClanField FieldName = ClanField::clan_xp;
    std::string FieldNameString;
    std::string ClanId;
    SortType SortMethod = SortType::Descendent;
    std::string SelectOption = "Both";
    int TopLimit = 50;
    int NearByLimit = 10;
    SNUG_RECORD(GetClanLeaderBoardRequest, BaseRequest, FieldName, FieldNameString, ClanId,
                SortMethod, SelectOption, TopLimit, NearByLimit)
};

struct SendJoinClanRequestRequest : BaseRequest {
    std::string ClanId;
    std::string Role;
    SNUG_RECORD(SendJoinClanRequestRequest, BaseRequest, ClanId, Role)
};

struct UpdateClanMemberStatusRequest : BaseRequest {
    std::string ClanId;
    std::string ClanMemberId;
    ClanMemberStatus Status = ClanMemberStatus::JoinPending;
    SNUG_RECORD(UpdateClanMemberStatusRequest, BaseRequest, ClanId, ClanMemberId, Status)
};

struct UpdateClanMemberStatPointRequest : BaseRequest {
    std::string ClanId;
    std::string ClanMemberId;
    std::vector<StatPoint> StatValues;
    SNUG_RECORD(UpdateClanMemberStatPointRequest, BaseRequest, ClanId, ClanMemberId, StatValues)
};

struct UpdateClanMemberRoleRequest : BaseRequest {
    std::string ClanId;
    std::string ClanMemberId;
    std::string Role;
    SNUG_RECORD(UpdateClanMemberRoleRequest, BaseRequest, ClanId, ClanMemberId, Role)
};

struct GetClanMemberByIdListRequest : BaseRequest {
    std::string ClandId;
    std::vector<std::string> UserIdList;
    ClanMemberStatus FilteredStatus = ClanMemberStatus::Approved;
    int Limit = 10;
    int Page = 1;
    SNUG_RECORD(GetClanMemberByIdListRequest, BaseRequest, ClandId, UserIdList, FilteredStatus,
                Limit, Page)
};

struct ClanReply : BaseResponse {
    snug::Clan Clan;
    SNUG_RECORD(ClanReply, BaseResponse, Clan)
};

struct ClansReply : BaseResponse {
    std::vector<Clan> Clans;
    SNUG_RECORD(ClansReply, BaseResponse, Clans)
};

struct ClanLeadersReply : BaseResponse {
    std::vector<Clan> Leaders;
    SNUG_RECORD(ClanLeadersReply, BaseResponse, Leaders)
};

struct ClanMemberReply : BaseResponse {
    snug::ClanMember ClanMember;
    SNUG_RECORD(ClanMemberReply, BaseResponse, ClanMember)
};

struct ClanMembersReply : BaseResponse {
    std::vector<ClanMember> ClanMembers;
    SNUG_RECORD(ClanMembersReply, BaseResponse, ClanMembers)
};

}  // namespace snug
