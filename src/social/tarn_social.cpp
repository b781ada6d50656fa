/*
 * Passes social calls on to the cloud store, the backend or the inherited operations, and adapts
 * arguments, results and threads on the way. Most methods only reorder or move their arguments,
 * and hold no state. Several cloud calls first check a setting and end silently when it is off.
 * The two fetches of chat messages share one atomic flag, which they take before they start and
 * which EndingFetch releases when the list arrives.
 */
#include "social/tarn_social.h"

#include "backend/adaptors/firebase_adaptor.h"
#include "backend/api/api_utils.h"
#include "backend/engine/engine_settings.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "model/records/analytics.h"
#include "model/records/clan.h"
#include "model/records/player_match.h"
#include "social/chat/chat_records.h"
#include "social/cloud/cloud_facade.h"

namespace snug {
namespace {

// Read anew at each call, so a changed setting counts from the next call on.
bool UsesRealtimeDatabase() {
    return EngineSettings::Get().useFirebaseRealtimeDatabase;
}

// Wraps an action so that calling it, on whatever thread, only puts it in the queue. The wrapper
// holds its own copy, so it may outlive the caller's.
ApiAction Queued(ApiAction action) {
    return [action] { Enqueue(action); };
}

}  // namespace

// With the setting off the callback is never called, so a caller must not wait for it to go on.
void TarnSocial::GetLeaderBoardScore(const std::string& boardName,
                                     ApiResult<int> onScucessCallback) {
    if (UsesRealtimeDatabase()) {
        FirebaseAdaptor::GetLeaderBoardScore(boardName, std::move(onScucessCallback));
    }
}

void TarnSocial::SavePlayerInfo(const PlayerInfo& playerInfo) {
    if (UsesRealtimeDatabase()) {
        FirebaseAdaptor::SavePlayerInfo(playerInfo);
    }
}

// Goes to the cloud store whatever the setting says, unlike its neighbours.
void TarnSocial::GetFirebaseLeaderBoards(const std::string& userId, const std::string& boardName,
                                         SortType sortMethod, bool includeTopList, int limit,
                                         CloudBoardResult onSuccessCallback,
                                         ApiAction onErrorCallback) {
    FirebaseAdaptor::GetLeaderBoards(userId, boardName, sortMethod, includeTopList, limit,
                                     std::move(onSuccessCallback), std::move(onErrorCallback));
}

// With the setting off neither callback is called, not even the one for errors.
void TarnSocial::GetPlayerInfo(PlayerInfoResult onCompleteCallback, ApiAction onErrorCallBack) {
    if (UsesRealtimeDatabase()) {
        FirebaseAdaptor::GetPlayerInfo(std::move(onCompleteCallback), std::move(onErrorCallBack));
    }
}

void TarnSocial::GetOtherPlayerInfo(const std::string& userId, PlayerInfoResult onCompleteCallback,
                                    ApiAction onErrorCallBack) {
    if (UsesRealtimeDatabase()) {
        FirebaseAdaptor::GetOtherPlayerInfo(userId, std::move(onCompleteCallback),
                                            std::move(onErrorCallBack));
    }
}

// The user id and the callback are taken by value because the coroutine is suspended for a frame,
// after which references to the caller's objects could dangle. The setting is read only after that
// frame.
Routine TarnSocial::GetMatchesHistoryRoutine(std::string userId,
                                             ListResult<PlayerMatch> onCompleteCallback,
                                             int limit) {
    co_await NextFrame{};
    if (UsesRealtimeDatabase()) {
        FirebaseAdaptor::GetMatchesHistory(userId, limit, std::move(onCompleteCallback));
    }
}

void TarnSocial::SaveMatchInfo(const PlayerMatch& match, std::string seasonId,
                               int maxHistoryRecords) {
    TarnAdaptor::SaveMatchInfo(std::move(seasonId), match, maxHistoryRecords);
}

void TarnSocial::GetMatchesHistory(const std::string& /*userId*/,
                                   ListResult<std::optional<PlayerMatch>> onCompleteCallback,
                                   int limit, std::string seasonId, ApiAction onErrorCallback,
                                   ApiAction onTimeoutCallback) {
    // Turns each history entry into one match, in the same order. Three entries of which the
    // second does not parse give a match, a none and a match, so positions still agree with the
    // backend's list. The callback is captured by copy, as the answer may come after this method
    // has returned.
    const auto parse = [onCompleteCallback](const std::vector<EventHistory>& entries) {
        std::vector<std::optional<PlayerMatch>> matches;
        for (const EventHistory& entry : entries) {
            matches.push_back(BaseModel::CreateFromJSON<PlayerMatch>(entry.event_details));
        }
        CallIfGiven(onCompleteCallback, matches);
    };
    TarnAdaptor::GetGameUserEventHistory(std::move(seasonId), limit, parse,
                                         std::move(onErrorCallback), std::move(onTimeoutCallback));
}

void TarnSocial::AddServerObjectStatPoint(std::vector<ObjectStatPoint> listOfDetla,
                                          ListResult<ObjectStatPoint> onComplete,
                                          ApiCodeError onError, ApiAction onTimeout) {
    TarnAdaptor::AddServerObjectStatPoint(std::move(listOfDetla), onComplete, onError, onTimeout);
}

void TarnSocial::GetServerObjectStatPoint(std::vector<ObjectStatPoint> listOfStatPoints,
                                          ListResult<ObjectStatPoint> onComplete,
                                          ApiCodeError onError, ApiAction onTimeout) {
    TarnAdaptor::GetServerObjectStatPoint(std::move(listOfStatPoints), onComplete, onError,
                                          onTimeout);
}

void TarnSocial::GetActiveSeason(std::string clanId, SeasonMode seasonMode,
                                 ApiResult<Season> onComplete, ApiCodeError onError,
                                 ApiAction onTimeout) {
    // The base must be named: this class's method of the same name hides the inherited one, which
    // takes the mode before the clan id.
    SocialOperations::GetActiveSeason(seasonMode, std::move(clanId), onComplete, onError,
                                      onTimeout);
}

void TarnSocial::GetLastSeason(std::string clanId, SeasonMode seasonMode,
                               ApiResult<Season> onComplete, ApiCodeError onError,
                               ApiAction onTimeout) {
    SocialOperations::GetLastSeason(seasonMode, std::move(clanId), onComplete, onError, onTimeout);
}

void TarnSocial::SearchGameTransferOrder(TransferOrderStatus status,
                                         ListResult<TransferOrder> onComplete, int page, int limit,
                                         ApiAction onError, ApiAction onTimeout) {
    // Page and limit are both plain integers, so the compiler would not notice them swapped. Here
    // the page comes first, while the clan member calls below take the limit first.
    SocialOperations::SearchGameTransferOrder(status, page, limit, onComplete, onError, onTimeout);
}

void TarnSocial::GetAllClanMembersOfClan(std::string clanId, ClanMemberStatus filterStatus,
                                         int limit, int page, ListResult<ClanMember> onComplete,
                                         ApiAction onError, ApiAction onTimeout) {
    // Passes an empty id list, so no member is asked for by id; the status, limit and page go on
    // as given.
    GetClanMemberByIdList(std::move(clanId), {}, filterStatus, limit, page, onComplete, onError,
                          onTimeout);
}

// Asks for the current user's id among the approved members, with a limit of 1 on page 1, and
// unpacks the list into a single member. An empty list goes to `onError`, so the caller cannot
// tell a user who is no member from a failed request. Call it only while a user is logged in,
// since the id is read from the engine at once.
void TarnSocial::GetCurrentMemberInfo(std::string clanId, ApiResult<ClanMember> onComplete,
                                      ApiAction onError, ApiAction onTimeout) {
    const auto takeFirst = [onComplete, onError](const std::vector<ClanMember>& members) {
        if (members.empty()) {
            CallIfGiven(onError);
        } else {
            CallIfGiven(onComplete, members.front());
        }
    };
    GetClanMemberByIdList(std::move(clanId), {TarnEngine::instance->GetUser()->id},
                          ClanMemberStatus::Approved, 1, 1, takeFirst, onError, onTimeout);
}

void TarnSocial::GetClanChatInfo(const Clan& clan, ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                 ApiAction onErrorCallback) {
    FirebaseAdaptor::GetClanChatInfo(clan, std::move(onSuccesscallback),
                                     std::move(onErrorCallback));
}

void TarnSocial::UpdateClanChatInfo(const Clan& clan,
                                    ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                    ApiAction onErrorCallback) {
    FirebaseAdaptor::UpdateClanChatInfo(clan, std::move(onSuccesscallback),
                                        std::move(onErrorCallback));
}

// Wraps the text as a chat message and leaves the rest to the overload below, so both kinds are
// shown and sent in the same way.
void TarnSocial::SendClanMessage(const FBMessageGroupInfo& clanChatInfo, std::string message,
                                 ApiResult<FBMessage> onSuccesscallback,
                                 ApiAction onSendCompleted) {
    SendClanMessage(clanChatInfo, FBMessage::ChatText(std::move(message)),
                    std::move(onSuccesscallback), std::move(onSendCompleted));
}

void TarnSocial::SendClanMessage(const FBMessageGroupInfo& clanChatInfo, const FBMessage& message,
                                 ApiResult<FBMessage> onSuccesscallback,
                                 ApiAction onSendCompleted) {
    // Runs inside this call, before the send starts, so the caller has the message even if the
    // send then fails. It is no sign that the message was delivered.
    CallIfGiven(onSuccesscallback, message);
    FirebaseAdaptor::SendMessage(clanChatInfo, message, Queued(std::move(onSendCompleted)));
}

void TarnSocial::SendOtherClanMessage(const std::string& otherClanId, const FBMessage& message,
                                      ApiResult<FBMessage> onSuccesscallback,
                                      ApiAction onSendCompleted) {
    CallIfGiven(onSuccesscallback, message);
    // The completion goes through the queue, as it may be called on another thread than the
    // caller's.
    FirebaseAdaptor::SendOtherClanMessage(otherClanId, message, Queued(std::move(onSendCompleted)));
}

void TarnSocial::GetLastClanMessage(const FBMessageGroupInfo& clanChatInfo,
                                    ListResult<FBMessage> onSuccessCallback,
                                    int defaultNumberOfMessages) {
    // `exchange` sets the flag and returns its former value in one step, so of two callers just
    // one sees false and starts a fetch. A plain read followed by a write would let both through.
    if (!_isFirebaseGettingMessage.exchange(true)) {
        FirebaseAdaptor::GetLastClanMessage(clanChatInfo, EndingFetch(std::move(onSuccessCallback)),
                                            defaultNumberOfMessages);
    }
}

void TarnSocial::ScanMissingMessageFromEnd(const FBMessageGroupInfo& clanChatInfo,
                                           ListResult<FBMessage> onSuccessCallback,
                                           int defaultNumberOfMessages) {
    // The same flag as in GetLastClanMessage: while either fetch is under way, the other is
    // dropped too. A new kind of fetch has to take this flag and wrap its callback in EndingFetch,
    // or the flag would stay set.
    if (!_isFirebaseGettingMessage.exchange(true)) {
        FirebaseAdaptor::ScanMissingMessageFromEnd(
            clanChatInfo, EndingFetch(std::move(onSuccessCallback)), defaultNumberOfMessages);
    }
}

// The engine outlives the fetch, since it waits for the cloud's continuations before it ends.
ListResult<FBMessage> TarnSocial::EndingFetch(ListResult<FBMessage> onSuccessCallback) {
    return [this, onSuccessCallback](const std::vector<FBMessage>& messages) {
        // Cleared before the callback is queued, so that the callback can start the next fetch
        // itself. In the other order it might run while the flag was still set, and its fetch
        // would be dropped.
        _isFirebaseGettingMessage = false;
        ApiUtils::Log("Messages callback from Tarn engine, total: {} messages", messages.size());
        Enqueue(onSuccessCallback, messages);
    };
}

// The handler is handed to the adaptor and not kept here, so it does not belong to one TarnSocial
// object.
void TarnSocial::AddNewMessageHandler(ApiAction onNewMessageCallback) {
    FirebaseAdaptor::AddNewMessageHandler(std::move(onNewMessageCallback));
}

void TarnSocial::RemoveNewMessageHandler() {
    FirebaseAdaptor::RemoveNewMessageHandler();
}

void TarnSocial::ResetNewMessageListener(ApiAction newMessageHandler) {
    FirebaseAdaptor::ResetNewMessageHandler(std::move(newMessageHandler));
}

void TarnSocial::SetLastMessageKey(std::string lastMessageKey) {
    FirebaseAdaptor::SetLastMessageKey(std::move(lastMessageKey));
}

// Takes no callback, so the caller does not learn when the change is done or whether it failed.
void TarnSocial::UpdateMessageUserId(const FBMessageGroupInfo& info, std::string oldUserId,
                                     std::string newUserId) {
    FirebaseAdaptor::UpdateMessageUserId(info, std::move(oldUserId), std::move(newUserId));
}

}  // namespace snug
