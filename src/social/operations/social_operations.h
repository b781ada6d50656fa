#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/api/api_callbacks.h"

namespace snug {

enum class ClanField;
enum class ClanMemberStatus;
enum class LeagueMemberMatchStatus;
enum class SeasonMode;
enum class SelectBoardOption;
enum class TransferOrderStatus;
struct Clan;
struct ClanMember;
struct ClanTransferRequest;
struct ClanTransferResponse;
struct EventObject;
struct LeagueClanInfo;
struct LeagueMemberMatch;
struct LeagueSchedule;
struct Season;
struct TransferOrder;

template <class T>
using ListResult = ApiResult<std::vector<T>>;

// The social half of the backend's API, which TarnAdaptor and TarnEngine both offer by deriving
// from it. Replies are queued. The operations on stat points take the record's pending changes away
// with them, and do not give them back on a failure.
class SocialOperations {
public:
    using MatchDayResult = std::function<void(const std::vector<LeagueMemberMatch>&,
                                              const std::vector<LeagueSchedule>&)>;

    // --- Clans and their members

    static void AddGameClan(const Clan& newClan, ApiResult<Clan> onComplete,
                            ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateGameClan(const Clan& clan, ApiResult<Clan> onComplete,
                               ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateGameClanStatPoint(Clan& clan, ApiResult<Clan> onComplete,
                                        ApiAction onError = {}, ApiAction onTimeout = {});
    static void SearchClanByName(std::string keyword, std::string countryName, int userLevel,
                                 int limit, int page, ListResult<Clan> onComplete,
                                 ApiAction onError = {}, ApiAction onTimeout = {});
    static void GetRecommendedClans(std::string countryName, int userLevel, int limit, int page,
                                    ListResult<Clan> onComplete, ApiAction onError = {},
                                    ApiAction onTimeout = {});
    static void GetMemberClans(ListResult<Clan> onComplete, ApiAction onError = {},
                               ApiAction onTimeout = {});
    static void GetClanInfo(std::string clanId, bool includeMemberInfo, ApiResult<Clan> onComplete,
                            ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void GetClanLeaderBoard(std::string clanId, ClanField fieldName,
                                   SelectBoardOption selectOption, int topLimit, int nearByLimit,
                                   ListResult<Clan> onComplete, ApiCodeError onError = {},
                                   ApiAction onTimeout = {});
    static void SendJoinClanRequest(std::string clanId, std::string role,
                                    ApiResult<ClanMember> onComplete, ApiCodeError onError = {},
                                    ApiAction onTimeout = {});
    static void UpdateClanMemberStatus(std::string clanId, std::string clanMemberId,
                                       ClanMemberStatus status, ApiAction onComplete,
                                       ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateClanMemberStatPoint(ClanMember& clanMember, ApiResult<ClanMember> onComplete,
                                          ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateClanMemberRole(std::string clanId, std::string clanMemberId, std::string role,
                                     ApiResult<ClanMember> onComplete, ApiAction onError = {},
                                     ApiAction onTimeout = {});
    static void GetClanMemberByIdList(std::string clanId, std::vector<std::string> usersIdList,
                                      ClanMemberStatus filteredStaus, int limit, int page,
                                      ListResult<ClanMember> onComplete, ApiAction onError = {},
                                      ApiAction onTimeout = {});

    // --- Transfers between players, and within a clan

    static void AddGameTransferOrder(const TransferOrder& newOrder,
                                     ApiResult<TransferOrder> onComplete, ApiAction onError = {},
                                     ApiAction onTimeout = {});
    static void UpdateGameTransferOrder(const TransferOrder& updateOrder, ApiAction onComplete,
                                        ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void SearchGameTransferOrder(TransferOrderStatus status, int page, int limit,
                                        ListResult<TransferOrder> onComplete,
                                        ApiAction onError = {}, ApiAction onTimeout = {});
    static void GetGameTransferOrdersByUser(ListResult<TransferOrder> onComplete,
                                            ApiAction onError = {}, ApiAction onTimeout = {});
    static void AddClanTransferRequest(const ClanTransferRequest& transfer,
                                       ApiResult<ClanTransferRequest> onComplete,
                                       ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateClanTransferRequest(const ClanTransferRequest& transfer, ApiAction onComplete,
                                          ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void AddClanTransferResponse(const ClanTransferResponse& response,
                                        ApiResult<ClanTransferRequest> onComplete,
                                        ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateClanTransferResponse(const ClanTransferResponse& response,
                                           ApiAction onComplete, ApiCodeError onError = {},
                                           ApiAction onTimeout = {});
    static void GetClanTransferRequests(std::string clanId, int page, int limit,
                                        ListResult<ClanTransferRequest> onComplete,
                                        ApiAction onError = {}, ApiAction onTimeout = {});
    static void GetClanTransferRequestById(std::string transferRequestId,
                                           ApiResult<ClanTransferRequest> onComplete,
                                           ApiAction onError = {}, ApiAction onTimeout = {});
    static void GetClanTransferRequestByUser(ListResult<ClanTransferRequest> onComplete,
                                             ApiAction onError = {}, ApiAction onTimeout = {});
    static void GetClanTransferResponsesByUser(ListResult<ClanTransferRequest> onComplete,
                                               ApiAction onError = {}, ApiAction onTimeout = {});

    // --- Event objects, seasons and leagues

    static void GetGameEventObject(const EventObject& eventObject,
                                   ApiResult<EventObject> onComplete, ApiCodeError onError = {},
                                   ApiAction onTimeout = {});
    static void UpdateGameEventObjectPoint(const EventObject& eventObject, int delta,
                                           ApiResult<EventObject> onComplete,
                                           ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void GetActiveSeason(SeasonMode seasonMode, std::string clanId,
                                ApiResult<Season> onComplete, ApiCodeError onError = {},
                                ApiAction onTimeout = {});
    static void GetLastSeason(SeasonMode seasonMode, std::string clanId,
                              ApiResult<Season> onComplete, ApiCodeError onError = {},
                              ApiAction onTimeout = {});
    static void SendSeasonEnrollment(std::string seasonId, std::string clanId,
                                     ApiResult<Season> onComplete, ApiCodeError onError = {},
                                     ApiAction onTimeout = {});
    static void GetLeagueAssignments(std::string seasonId, std::string leagueId,
                                     ListResult<LeagueClanInfo> onComplete,
                                     ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void GetLeagueSchedules(std::string leagueId, int groupNumber, bool includeMemberInfo,
                                   ListResult<LeagueSchedule> onComplete, ApiCodeError onError = {},
                                   ApiAction onTimeout = {});
    static void CreateLeagueMemberMatch(std::string scheduleId, std::string clanId,
                                        std::string otherClanId, std::string otherUserId,
                                        MatchDayResult onComplete, ApiCodeError onError = {},
                                        ApiAction onTimeout = {});
    static void GetLeagueMemberMatch(std::string scheduleId,
                                     ListResult<LeagueMemberMatch> onComplete,
                                     ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateLeagueMemberMatchResult(std::string scheduleId, std::string memberMatchId,
                                              std::string clanId, std::string otherClanId,
                                              std::string otherUserId, std::string winnerId,
                                              std::string matchDetails, MatchDayResult onComplete,
                                              ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void UpdateLeagueMemberMatchStatus(std::string memberMatchId,
                                              LeagueMemberMatchStatus newStatus,
                                              ApiAction onComplete, ApiCodeError onError = {},
                                              ApiAction onTimeout = {});
    static void UpdateLeagueClanStatPoint(LeagueClanInfo& leagueClanInfo,
                                          ApiResult<LeagueClanInfo> onComplete,
                                          ApiCodeError onError = {}, ApiAction onTimeout = {});
};

}  // namespace snug
