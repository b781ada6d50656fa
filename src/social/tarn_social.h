#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "social/operations/social_operations.h"

namespace snug {

enum class SortType;
struct FBMessage;
struct FBMessageGroupInfo;
struct LeaderBoardItem;
struct ObjectStatPoint;
struct PlayerInfo;
struct PlayerMatch;

// The social operations of TarnEngine, which derives from this. Call them on the main thread; their
// results come there too, but where noted.
class TarnSocial : public SocialOperations {
public:
    // --- The cloud stores. All but the leaderboards do nothing without
    // `useFirebaseRealtimeDatabase`.

    static void GetLeaderBoardScore(const std::string& boardName, ApiResult<int> onScucessCallback);
    static void SavePlayerInfo(const PlayerInfo& playerInfo);
    // These three answer on a worker thread, and with none on a failure.
    static void GetFirebaseLeaderBoards(
        const std::string& userId, const std::string& boardName, SortType sortMethod,
        bool includeTopList, int limit,
        ApiResult<std::optional<std::vector<LeaderBoardItem>>> onSuccessCallback,
        ApiAction onErrorCallback = {});
    static void GetPlayerInfo(ApiResult<std::optional<PlayerInfo>> onCompleteCallback,
                              ApiAction onErrorCallBack = {});
    static void GetOtherPlayerInfo(const std::string& userId,
                                   ApiResult<std::optional<PlayerInfo>> onCompleteCallback,
                                   ApiAction onErrorCallBack = {});
    static Routine GetMatchesHistoryRoutine(std::string userId,
                                            ListResult<PlayerMatch> onCompleteCallback, int limit);

    // --- Matches and object statistics on the backend

    static void SaveMatchInfo(const PlayerMatch& match, std::string seasonId,
                              int maxHistoryRecords);
    // Always the current user's. An entry that does not parse keeps its place, as none.
    static void GetMatchesHistory(const std::string& userId,
                                  ListResult<std::optional<PlayerMatch>> onCompleteCallback,
                                  int limit, std::string seasonId, ApiAction onErrorCallback = {},
                                  ApiAction onTimeoutCallback = {});
    static void AddServerObjectStatPoint(std::vector<ObjectStatPoint> listOfDetla,
                                         ListResult<ObjectStatPoint> onComplete,
                                         ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void GetServerObjectStatPoint(std::vector<ObjectStatPoint> listOfStatPoints,
                                         ListResult<ObjectStatPoint> onComplete,
                                         ApiCodeError onError = {}, ApiAction onTimeout = {});

    // --- Beside the inherited operations. The first three order their arguments otherwise.

    static void GetActiveSeason(std::string clanId, SeasonMode seasonMode,
                                ApiResult<Season> onComplete, ApiCodeError onError = {},
                                ApiAction onTimeout = {});
    static void GetLastSeason(std::string clanId, SeasonMode seasonMode,
                              ApiResult<Season> onComplete, ApiCodeError onError = {},
                              ApiAction onTimeout = {});
    static void SearchGameTransferOrder(TransferOrderStatus status,
                                        ListResult<TransferOrder> onComplete, int page, int limit,
                                        ApiAction onError = {}, ApiAction onTimeout = {});
    static void GetAllClanMembersOfClan(std::string clanId, ClanMemberStatus filterStatus,
                                        int limit, int page, ListResult<ClanMember> onComplete,
                                        ApiAction onError = {}, ApiAction onTimeout = {});
    // An error when the current user is no approved member.
    static void GetCurrentMemberInfo(std::string clanId, ApiResult<ClanMember> onComplete,
                                     ApiAction onError = {}, ApiAction onTimeout = {});

    // --- Clan chat

    // Finds or creates the clan's group, or rewrites it; then listens to it.
    static void GetClanChatInfo(const Clan& clan, ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                ApiAction onErrorCallback = {});
    static void UpdateClanChatInfo(const Clan& clan,
                                   ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                   ApiAction onErrorCallback = {});
    // The first callback gets the message at once, to show it; the second follows the send, however
    // that went.
    static void SendClanMessage(const FBMessageGroupInfo& clanChatInfo, std::string message,
                                ApiResult<FBMessage> onSuccesscallback,
                                ApiAction onSendCompleted = {});
    static void SendClanMessage(const FBMessageGroupInfo& clanChatInfo, const FBMessage& message,
                                ApiResult<FBMessage> onSuccesscallback,
                                ApiAction onSendCompleted = {});
    static void SendOtherClanMessage(const std::string& otherClanId, const FBMessage& message,
                                     ApiResult<FBMessage> onSuccesscallback,
                                     ApiAction onSendCompleted = {});
    // One fetch at a time: another is dropped, without a callback.
    void GetLastClanMessage(const FBMessageGroupInfo& clanChatInfo,
                            ListResult<FBMessage> onSuccessCallback, int defaultNumberOfMessages);
    void ScanMissingMessageFromEnd(const FBMessageGroupInfo& clanChatInfo,
                                   ListResult<FBMessage> onSuccessCallback,
                                   int defaultNumberOfMessages);
    static void AddNewMessageHandler(ApiAction onNewMessageCallback);
    static void RemoveNewMessageHandler();
    static void ResetNewMessageListener(ApiAction newMessageHandler);
    static void SetLastMessageKey(std::string lastMessageKey);
    static void UpdateMessageUserId(const FBMessageGroupInfo& info, std::string oldUserId,
                                    std::string newUserId);

    // Cleared by the thread that delivers the list.
    std::atomic<bool> _isFirebaseGettingMessage = false;

private:
    ListResult<FBMessage> EndingFetch(ListResult<FBMessage> onSuccessCallback);
};

}  // namespace snug
