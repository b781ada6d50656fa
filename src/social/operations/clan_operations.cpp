#include "backend/api/api_settings.h"
#include "backend/api/operation.h"
#include "backend/records/leaderboard_records.h"
#include "social/operations/clan_records.h"
#include "social/operations/social_operations.h"

namespace snug {

void SocialOperations::AddGameClan(const Clan& newClan, ApiResult<Clan> onComplete,
                                   ApiCodeError onError, ApiAction onTimeout) {
    AddGameClanRequest request;
    request.ClanName = newClan.clan_name;
    request.CountryName = newClan.country_name;
    request.Description = newClan.description;
    request.AvatarDetails = newClan.avatar_details;
    request.ClanJoinType = newClan.join_type;
    request.RequiredMemberLevel = newClan.required_member_level;
    Ask(ApiSettings::API_ADD_GAME_CLAN, request, &ClanReply::Clan, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateGameClan(const Clan& clan, ApiResult<Clan> onComplete,
                                      ApiCodeError onError, ApiAction onTimeout) {
    UpdateGameClanRequest request;
    request.ClanId = clan.id;
    request.ClanName = clan.clan_name;
    request.CountryName = clan.country_name;
    request.Status = clan.status;
    request.Description = clan.description;
    request.AvatarDetails = clan.avatar_details;
    request.RequiredMemberLevel = clan.required_member_level;
    request.JoinType = clan.join_type;
    Ask(ApiSettings::API_UPDATE_GAME_CLAN, request, &ClanReply::Clan, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateGameClanStatPoint(Clan& clan, ApiResult<Clan> onComplete,
                                               ApiAction onError, ApiAction onTimeout) {
    UpdateGameClanStatPointRequest request;
    request.ClanId = clan.id;
    request.StatValues = std::exchange(clan.statChanges, {});
    Ask(ApiSettings::API_UPDATE_GAME_CLAN_STAT_POINT, request, &ClanReply::Clan, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::SearchClanByName(std::string keyword, std::string countryName, int userLevel,
                                        int limit, int page, ListResult<Clan> onComplete,
                                        ApiAction onError, ApiAction onTimeout) {
    SearchClanByNameRequest request;
    request.Keyword = std::move(keyword);
    request.CountryName = std::move(countryName);
    request.UserLevel = userLevel;
    request.Limit = limit;
    request.Page = page;
    Ask(ApiSettings::API_SEARCH_CLAN_BY_NAME, request, &ClansReply::Clans, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetRecommendedClans(std::string countryName, int userLevel, int limit,
                                           int page, ListResult<Clan> onComplete, ApiAction onError,
                                           ApiAction onTimeout) {
    GetRecommendedClansRequest request;
    request.CountryName = std::move(countryName);
    request.UserLevel = userLevel;
    request.Limit = limit;
    request.Page = page;
    Ask(ApiSettings::API_GET_RECOMMENDED_CLAN, request, &ClansReply::Clans, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetMemberClans(ListResult<Clan> onComplete, ApiAction onError,
                                      ApiAction onTimeout) {
    Ask(ApiSettings::API_GET_MEMBER_CLAN, BaseRequest(), &ClansReply::Clans, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetClanInfo(std::string clanId, bool includeMemberInfo,
                                   ApiResult<Clan> onComplete, ApiCodeError onError,
                                   ApiAction onTimeout) {
    GetClanInfoRequest request;
    request.ClanId = std::move(clanId);
    request.IncludeMemberInfo = includeMemberInfo;
    Ask(ApiSettings::API_GET_CLAN_INFO, request, &ClanReply::Clan, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::GetClanLeaderBoard(std::string clanId, ClanField fieldName,
                                          SelectBoardOption selectOption, int topLimit,
                                          int nearByLimit, ListResult<Clan> onComplete,
                                          ApiCodeError onError, ApiAction onTimeout) {
    GetClanLeaderBoardRequest request;
    request.FieldName = fieldName;
    request.FieldNameString = EnumName(fieldName);
    request.ClanId = std::move(clanId);
    request.SelectOption = EnumName(selectOption);
    request.TopLimit = topLimit;
    request.NearByLimit = nearByLimit;
    Ask(ApiSettings::API_GET_CLAN_LEADER_BOARD, request, &ClanLeadersReply::Leaders, onComplete,
        LoggingError(WithErrorCode(onError)), LoggingTimeout(onTimeout));
}

void SocialOperations::SendJoinClanRequest(std::string clanId, std::string role,
                                           ApiResult<ClanMember> onComplete, ApiCodeError onError,
                                           ApiAction onTimeout) {
    SendJoinClanRequestRequest request;
    request.ClanId = std::move(clanId);
    request.Role = std::move(role);
    Ask(ApiSettings::API_SEND_JOIN_CLAN_REQUEST, request, &ClanMemberReply::ClanMember, onComplete,
        LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateClanMemberStatus(std::string clanId, std::string clanMemberId,
                                              ClanMemberStatus status, ApiAction onComplete,
                                              ApiCodeError onError, ApiAction onTimeout) {
    UpdateClanMemberStatusRequest request;
    request.ClanId = std::move(clanId);
    request.ClanMemberId = std::move(clanMemberId);
    request.Status = status;
    Tell<BaseResponse>(ApiSettings::API_UPDATE_CLAN_MEMBER_STATUS, request, onComplete,
                       LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateClanMemberStatPoint(ClanMember& clanMember,
                                                 ApiResult<ClanMember> onComplete,
                                                 ApiCodeError onError, ApiAction onTimeout) {
    UpdateClanMemberStatPointRequest request;
    request.ClanId = clanMember.clan_id;
    request.ClanMemberId = clanMember.user_id;
    request.StatValues = std::exchange(clanMember.statChanges, {});
    Ask(ApiSettings::API_UPDATE_CLAN_MEMBER_STAT_POINT, request, &ClanMemberReply::ClanMember,
        onComplete, LoggingError(WithErrorCode(onError)), onTimeout);
}

void SocialOperations::UpdateClanMemberRole(std::string clanId, std::string clanMemberId,
                                            std::string role, ApiResult<ClanMember> onComplete,
                                            ApiAction onError, ApiAction onTimeout) {
    UpdateClanMemberRoleRequest request;
    request.ClanId = std::move(clanId);
    request.ClanMemberId = std::move(clanMemberId);
    request.Role = std::move(role);
    Ask(ApiSettings::API_UPDATE_CLAN_MEMBER_ROLE, request, &ClanMemberReply::ClanMember, onComplete,
        LoggingError(WithoutStatus(onError)), onTimeout);
}

void SocialOperations::GetClanMemberByIdList(std::string clanId,
                                             std::vector<std::string> usersIdList,
                                             ClanMemberStatus filteredStaus, int limit, int page,
                                             ListResult<ClanMember> onComplete, ApiAction onError,
                                             ApiAction onTimeout) {
    GetClanMemberByIdListRequest request;
    request.ClandId = std::move(clanId);
    request.UserIdList = std::move(usersIdList);
    request.FilteredStatus = filteredStaus;
    request.Limit = limit;
    request.Page = page;
    Ask(ApiSettings::API_GET_CLAN_MEMBER_BY_ID_LIST, request, &ClanMembersReply::ClanMembers,
        onComplete, LoggingError(WithoutStatus(onError)), onTimeout);
}

}  // namespace snug
