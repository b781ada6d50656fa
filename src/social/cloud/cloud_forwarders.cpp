/*
 * Passes the game's social calls on to the stores for matches, scores, players, boards, statistics
 * and chat. A call first asks IfReady for its store and gets null while the cloud stack is not
 * initialized; it then ends silently, or answers with an error or an empty list. No call is kept
 * for later, so a caller who needs it done must ask again. The two calls that open a clan's chat
 * share OpenChat, and the short forms for the current user look up the id and go on to the forms
 * that take one.
 */
#include "social/cloud/cloud_forwarders.h"

#include "backend/adaptors/firebase_adaptor.h"
#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"
#include "model/records/clan.h"
#include "social/chat/chat_facade.h"
#include "social/cloud/leader_board_facade.h"
#include "social/cloud/match_facade.h"
#include "social/cloud/score_facade.h"
#include "social/cloud/user_facade.h"
#include "social/cloud/user_stats_facade.h"

namespace snug {
namespace {

// Asking also starts the cloud, if nothing has.
template <class Store>
Store* IfReady() {
    // GetInstance is reached only when the stack is ready, since it may have to make the store,
    // and a CloudFacade takes its references to the outside services on being made. There is one
    // store for each run, so a callback may keep the pointer.
    return FirebaseAdaptor::IsStackInitialized() ? &Store::GetInstance() : nullptr;
}

// Runs one of ChatFacade's group operations, given as a member pointer, on a group built from the
// clan. The operation gets onError, and listen uses it too, so a failure and an answer without
// info reach the same callback.
void OpenChat(auto groupOperation, const Clan& clan, ApiResult<FBMessageGroupInfo> onSuccess,
              ApiAction onError) {
    ChatFacade* store = IfReady<ChatFacade>();
    // An empty id would become an empty ChatID, so it is turned down before a group is built.
    if (!store || clan.id.empty()) {
        CallIfGiven(onError);
        return;
    }
    FBMessageGroupInfo group;
    // The clan's id serves as the chat's, so a renamed clan keeps its ChatID.
    group.ChatID = clan.id;
    group.ChatName = clan.clan_name;
    group.Users = clan.GetClanMemberIds();
    // Holds copies of the callbacks, because the answer may come after this function has returned
    // and its parameters are gone.
    const auto listen = [store, onSuccess, onError](const FBChatInfoMessage& result) {
        if (result.Info) {
            // Listening starts before the caller hears of success, and uses the ChatID that came
            // back, not the one that was sent.
            store->AddMessageListener(result.Info->ChatID);
            CallIfGiven(onSuccess, *result.Info);
        } else {
            CallIfGiven(onError);
        }
    };
    (store->*groupOperation)(group, listen, onError);
}

}  // namespace

void CloudForwarders::GetMatchesHistory(const std::string& userId, int limit,
                                        ListResult<PlayerMatch> onCompleteCallback) {
    // Without a store the callback does not run at all, so silence does not mean an empty history.
    if (auto* store = IfReady<MatchFacade>()) {
        store->GetMatchesHistory(userId, limit, onCompleteCallback);
    }
}

// A match handed over before the cloud is ready is not held back for a later try; the caller has
// to save it again.
void CloudForwarders::SaveMatchInfo(const PlayerMatch& match) {
    if (auto* store = IfReady<MatchFacade>()) {
        store->SaveMatchInfo(match);
    }
}

// A change that is dropped runs no callback, so the caller can notice it only by the missing
// answer.
void CloudForwarders::AddLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                          int delta, ApiResult<int> onCompleteCallback) {
    if (auto* store = IfReady<ScoreFacade>()) {
        store->AddLeaderBoardScore(userId, boardName, delta, onCompleteCallback);
    }
}

void CloudForwarders::SetLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                          int score, ApiResult<int> onCompleteCallback) {
    if (auto* store = IfReady<ScoreFacade>()) {
        store->SetLeaderBoardScore(userId, boardName, score, onCompleteCallback);
    }
}

void CloudForwarders::GetLeaderBoardScore(const std::string& boardName,
                                          ApiResult<int> onSuccessCallback) {
    // The id is read before readiness is asked, so the engine and its user must exist even when
    // the call is going to be dropped.
    GetOtherLeaderBoardScore(TarnEngine::instance->GetUser()->id, boardName, onSuccessCallback);
}

void CloudForwarders::GetOtherLeaderBoardScore(const std::string& userId,
                                               const std::string& boardName,
                                               ApiResult<int> onSuccessCallback) {
    if (auto* store = IfReady<ScoreFacade>()) {
        store->GetLeaderBoardScore(userId, boardName, onSuccessCallback);
    }
}

// The error callback goes along to the store and is not run for a cloud that is not ready, so a
// caller must not count on one of the two being called.
void CloudForwarders::GetAllLeaderBoardScoresByUser(const std::string& userId,
                                                    ScoresResult onSuccessCallback,
                                                    ApiAction onErrorCallback) {
    if (auto* store = IfReady<ScoreFacade>()) {
        store->GetAllLeaderBoardScoresByUser(userId, onSuccessCallback, onErrorCallback);
    }
}

void CloudForwarders::SavePlayerInfo(const PlayerInfo& playerInfo) {
    if (auto* store = IfReady<UserFacade>()) {
        store->SavePlayerInfo(playerInfo);
    }
}

void CloudForwarders::GetPlayerInfo(PlayerInfoResult onCompleteCallback,
                                    ApiAction onErrorCallBack) {
    GetOtherPlayerInfo(TarnEngine::instance->GetUser()->id, onCompleteCallback, onErrorCallBack);
}

void CloudForwarders::GetOtherPlayerInfo(const std::string& userId,
                                         PlayerInfoResult onCompleteCallback,
                                         ApiAction onErrorCallBack) {
    if (auto* store = IfReady<UserFacade>()) {
        store->GetPlayerInfo(userId, onCompleteCallback, onErrorCallBack);
    }
}

// Starts at the user's own entry and goes down the board, with the top list joined in if
// includeTopList is set. GetNearByLeaderBoards starts at the same entry but goes up.
void CloudForwarders::GetLeaderBoards(const std::string& userId, const std::string& boardName,
                                      SortType sortMethod, bool includeTopList, int limit,
                                      CloudBoardResult onSuccessCallback,
                                      ApiAction onErrorCallback) {
    if (auto* store = IfReady<LeaderBoardFacade>()) {
        store->GetLeaderBoards(userId, boardName, sortMethod, includeTopList, limit,
                               onSuccessCallback, onErrorCallback);
    }
}

void CloudForwarders::GetNearByLeaderBoards(const std::string& userId, const std::string& boardName,
                                            SortType sortMethod, int limit,
                                            CloudBoardResult onSuccessCallback,
                                            ApiAction onErrorCallback) {
    if (auto* store = IfReady<LeaderBoardFacade>()) {
        store->GetNearByLeaderBoards(userId, boardName, sortMethod, limit, onSuccessCallback,
                                     onErrorCallback);
    }
}

void CloudForwarders::GetTopLeaderBoards(const std::string& userId, const std::string& boardName,
                                         SortType sortMethod, int limit,
                                         CloudBoardResult onSuccessCallback,
                                         ApiAction onErrorCallback) {
    if (auto* store = IfReady<LeaderBoardFacade>()) {
        store->GetTopLeaderBoards(userId, boardName, sortMethod, limit, onSuccessCallback,
                                  onErrorCallback);
    }
}

void CloudForwarders::GetUserStatPoint(const std::string& userId, const std::string& fieldName,
                                       StatPointResult onSuccess, ApiAction onError,
                                       ApiAction onTimeout) {
    if (auto* store = IfReady<UserStatsFacade>()) {
        store->GetUserStatPoint(userId, fieldName, onSuccess, onError, onTimeout);
    } else {
        // Not ready counts as an error and not as a timeout, which is left for the store to
        // report.
        CallIfGiven(onError);
    }
}

void CloudForwarders::AddUserStatPoint(const std::string& userId, const std::string& fieldName,
                                       float delta, StatPointResult onSuccess, ApiAction onError,
                                       ApiAction onTimeout) {
    if (auto* store = IfReady<UserStatsFacade>()) {
        store->AddUserStatPoint(userId, fieldName, delta, onSuccess, onError, onTimeout);
    } else {
        CallIfGiven(onError);
    }
}

void CloudForwarders::GetClanChatInfo(const Clan& clan,
                                      ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                      ApiAction onErrorCallback) {
    OpenChat(&ChatFacade::CheckAndAddNewChatInfo, clan, onSuccesscallback, onErrorCallback);
}

void CloudForwarders::UpdateClanChatInfo(const Clan& clan,
                                         ApiResult<FBMessageGroupInfo> onSuccesscallback,
                                         ApiAction onErrorCallback) {
    // Sends the group that GetClanChatInfo would send, built from the clan's present name and
    // member ids, so call it after those have changed.
    OpenChat(&ChatFacade::AddOrUpdateChatInfo, clan, onSuccesscallback, onErrorCallback);
}

void CloudForwarders::GetLastClanMessage(const FBMessageGroupInfo& clanChatInfo,
                                         ListResult<FBMessage> onSuccessCallback,
                                         int defaultNumberOfMessages) {
    if (auto* store = IfReady<ChatFacade>()) {
        // The names cross over: this one uses GetChatMessages, while ScanMissingMessageFromEnd
        // uses GetLastChatMessages.
        store->GetChatMessages(clanChatInfo, onSuccessCallback, defaultNumberOfMessages);
    } else {
        // There is no error callback to use, so the caller gets the same answer as for a chat
        // without messages.
        CallIfGiven(onSuccessCallback, std::vector<FBMessage>());
    }
}

void CloudForwarders::ScanMissingMessageFromEnd(const FBMessageGroupInfo& clanChatInfo,
                                                ListResult<FBMessage> onSuccessCallback,
                                                int defaultNumberOfMessages) {
    if (auto* store = IfReady<ChatFacade>()) {
        store->GetLastChatMessages(clanChatInfo, onSuccessCallback, defaultNumberOfMessages);
    } else {
        CallIfGiven(onSuccessCallback, std::vector<FBMessage>());
    }
}

void CloudForwarders::SendMessage(const FBMessageGroupInfo& clanChatInfo, std::string message,
                                  ApiAction onSendCompleted) {
    // The wrapped text is an FBMessage, so this picks the other overload, which makes the ready
    // check.
    SendMessage(clanChatInfo, FBMessage::ChatText(std::move(message)), onSendCompleted);
}

void CloudForwarders::SendMessage(const FBMessageGroupInfo& clanChatInfo, const FBMessage& message,
                                  ApiAction onSendCompleted) {
    if (auto* store = IfReady<ChatFacade>()) {
        // The store takes the message first and the chat second, the reverse of this method.
        store->SendClanMessage(message, clanChatInfo, onSendCompleted);
    }
}

void CloudForwarders::SendOtherClanMessage(const std::string& otherClientId,
                                           const FBMessage& message, ApiAction onSendCompleted) {
    if (auto* store = IfReady<ChatFacade>()) {
        store->SendOtherClanMessage(message, otherClientId, onSendCompleted);
    }
}

void CloudForwarders::AddNewMessageHandler(ApiAction onNewMessageCallback) {
    if (auto* store = IfReady<ChatFacade>()) {
        store->AddClanChatHandlers(onNewMessageCallback);
    }
}

void CloudForwarders::ResetNewMessageHandler(ApiAction onNewMessageCallback) {
    if (auto* store = IfReady<ChatFacade>()) {
        store->ResetListener(onNewMessageCallback);
    }
}

void CloudForwarders::RemoveNewMessageHandler() {
    if (auto* store = IfReady<ChatFacade>()) {
        ApiUtils::Log("Firebase Adaptor: remove new message handler");
        store->RemoveMessageListener();
    }
}

void CloudForwarders::SetLastMessageKey(std::string lastMessageKey) {
    if (auto* store = IfReady<ChatFacade>()) {
        // A key set before the cloud is ready is not kept, so it has to be set again afterwards.
        store->SetLastMessageKey(std::move(lastMessageKey));
    }
}

void CloudForwarders::UpdateMessageUserId(const FBMessageGroupInfo& info, std::string oldUserId,
                                          std::string newUserId) {
    if (auto* store = IfReady<ChatFacade>()) {
        store->UpdateMessageUserId(info, std::move(oldUserId), std::move(newUserId));
    }
}

}  // namespace snug
