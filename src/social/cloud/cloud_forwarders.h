/*
 * Declares the static calls through which the game reaches its cloud stores, and the callback
 * types they answer with. The calls need no object and hold no state of their own; the store is
 * looked up anew each time. Results come through callbacks and not as return values, so a caller
 * must go on from the callback. A callback that defaults to {} may be left out.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "social/operations/social_operations.h"

namespace snug {

// Names alone are enough for the references and aliases below, and keep the record headers out of
// this one. Code that makes or runs a callback has to include the full types itself.
class Json;
// Its enumerators are unknown here, but its underlying type is int, which is enough to pass it by
// value. The full definition must keep that type.
enum class SortType;
struct FBMessage;
struct FBMessageGroupInfo;
struct LeaderBoardItem;
struct PlayerInfo;
struct PlayerMatch;
struct UserStatPoint;

// Each is given none when there is nothing to give, or the read failed.
using CloudBoardResult = ApiResult<std::optional<std::vector<LeaderBoardItem>>>;
using PlayerInfoResult = ApiResult<std::optional<PlayerInfo>>;
using StatPointResult = ApiResult<std::optional<UserStatPoint>>;
using ScoresResult = ApiResult<std::optional<std::vector<std::pair<std::string, Json>>>>;

// The social operations of FirebaseAdaptor, which derives from this. Each hands its call to a
// store, whose header says how it answers. While the cloud is not ready a call is dropped, but
// where noted.
class CloudForwarders {
public:
    static void GetMatchesHistory(const std::string& userId, int limit,
                                  ListResult<PlayerMatch> onCompleteCallback);
    static void SaveMatchInfo(const PlayerMatch& match);

    // The callback may be left out when the caller does not need the resulting number.
    static void AddLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                    int delta, ApiResult<int> onCompleteCallback = {});
    static void SetLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                    int score, ApiResult<int> onCompleteCallback = {});
    // The current user's.
    static void GetLeaderBoardScore(const std::string& boardName, ApiResult<int> onSuccessCallback);
    static void GetOtherLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                         ApiResult<int> onSuccessCallback);
    // The result is a list of pairs, a text with its Json value. None and an empty list are
    // different answers.
    static void GetAllLeaderBoardScoresByUser(const std::string& userId,
                                              ScoresResult onSuccessCallback,
                                              ApiAction onErrorCallback = {});

    static void SavePlayerInfo(const PlayerInfo& playerInfo);
    // The current user's.
    static void GetPlayerInfo(PlayerInfoResult onCompleteCallback, ApiAction onErrorCallBack = {});
    // GetPlayerInfo ends up here too, with the current user's id.
    static void GetOtherPlayerInfo(const std::string& userId, PlayerInfoResult onCompleteCallback,
                                   ApiAction onErrorCallBack = {});

    // limit applies to each read and not to the answer: with includeTopList and a limit of 10, ten
    // top entries and ten others can give 20.
    static void GetLeaderBoards(const std::string& userId, const std::string& boardName,
                                SortType sortMethod, bool includeTopList, int limit,
                                CloudBoardResult onSuccessCallback, ApiAction onErrorCallback = {});
    // The answer runs from the user's entry towards better ones, so the best of them comes last.
    static void GetNearByLeaderBoards(const std::string& userId, const std::string& boardName,
                                      SortType sortMethod, int limit,
                                      CloudBoardResult onSuccessCallback,
                                      ApiAction onErrorCallback = {});
    // The answer can hold one entry more than limit, as the user's own is added at the end if it
    // is not in the top.
    static void GetTopLeaderBoards(const std::string& userId, const std::string& boardName,
                                   SortType sortMethod, int limit,
                                   CloudBoardResult onSuccessCallback,
                                   ApiAction onErrorCallback = {});

    // Not ready is an error for these four, and so is a clan without an id.
    static void GetUserStatPoint(const std::string& userId, const std::string& fieldName,
                                 StatPointResult onSuccess, ApiAction onError = {},
                                 ApiAction onTimeout = {});
    // onTimeout goes to the store only; a cloud that is not ready runs onError.
    static void AddUserStatPoint(const std::string& userId, const std::string& fieldName,
                                 float delta, StatPointResult onSuccess, ApiAction onError = {},
                                 ApiAction onTimeout = {});
    static void GetClanChatInfo(const Clan& clan, ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                ApiAction onErrorCallback = {});
    static void UpdateClanChatInfo(const Clan& clan,
                                   ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                   ApiAction onErrorCallback = {});

    // Not ready is an empty list for these two.
    static void GetLastClanMessage(const FBMessageGroupInfo& clanChatInfo,
                                   ListResult<FBMessage> onSuccessCallback,
                                   int defaultNumberOfMessages);
    static void ScanMissingMessageFromEnd(const FBMessageGroupInfo& clanChatInfo,
                                          ListResult<FBMessage> onSuccessCallback,
                                          int defaultNumberOfMessages);

    // Wraps the text in a chat message and sends it by the overload that takes one.
    static void SendMessage(const FBMessageGroupInfo& clanChatInfo, std::string message,
                            ApiAction onSendCompleted = {});
    static void SendMessage(const FBMessageGroupInfo& clanChatInfo, const FBMessage& message,
                            ApiAction onSendCompleted = {});
    static void SendOtherClanMessage(const std::string& otherClientId, const FBMessage& message,
                                     ApiAction onSendCompleted = {});
    static void AddNewMessageHandler(ApiAction onNewMessageCallback);
    static void ResetNewMessageHandler(ApiAction onNewMessageCallback);
    static void RemoveNewMessageHandler();
    static void SetLastMessageKey(std::string lastMessageKey);
    // The ids are taken by value so that they can be moved on to the store.
    static void UpdateMessageUserId(const FBMessageGroupInfo& info, std::string oldUserId,
                                    std::string newUserId);
};

}  // namespace snug
