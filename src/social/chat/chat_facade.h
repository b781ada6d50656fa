#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "social/chat/chat_records.h"
#include "social/cloud/cloud_facade.h"

namespace snug {

// The clan chat in the tree. Group results and the news of a message are queued; message lists and
// the end of a send come on a worker thread, or at once when nothing could be started.
class ChatFacade : CloudFacade {
public:
    using Messages = std::vector<FBMessage>;

    static constexpr const char* USER_MESSAGE_GROUPS = "UserMessagesGroups";
    static constexpr const char* CLAN = "Clans";
    static constexpr const char* USER_MESSAGE_KEY = "UserMessages";
    static constexpr int TRUNK_MESSAGES = 50;
    static constexpr int MAX_MESSAGES_TO_KEEP = 1000;

    static ChatFacade& GetInstance();
    // None without a database, or for an id that is not one path segment.
    static std::optional<TreePath> GetGroupChatReference(const std::string& chatId);

    ChatFacade() : CloudFacade(Opening::Never) {}
    ~ChatFacade();

    // --- Groups, from the main thread. Each write that succeeds is announced in the chat.

    // Gives the stored group, or else writes this one.
    void CheckAndAddNewChatInfo(const FBMessageGroupInfo& info,
                                ApiResult<FBChatInfoMessage> callback, ApiAction onErrorCallback);
    void AddOrUpdateChatInfo(const FBMessageGroupInfo& info, ApiResult<FBChatInfoMessage> callback,
                             ApiAction onErrorCallback);
    // Forgets the group that is listened to, and how far its messages have been fetched.
    void ResetChatInfo();

    // --- Sending. The completion does not tell success from failure.

    void SendClanMessage(FBMessage msg, const FBMessageGroupInfo& info, ApiAction onSendCompleted);
    void SendOtherClanMessage(FBMessage msg, const std::string& otherClanId,
                              ApiAction onSendCompleted);

    // --- Listening, to one group at a time, for messages from others

    // Passes over what the group held already, and nothing else; the listener starts once it is
    // known what that was.
    void AddMessageListener(const std::string& clanId);
    // Listens anew, so that the newest message counts as news.
    void ResetListener(ApiAction onNewMessageCallback);
    void RemoveMessageListener();
    void AddClanChatHandlers(ApiAction onNewMessageCallback);
    ApiAction GetClanChatHandler() const;
    void HandleMessageAdded(const ServiceResult<RealtimeDatabase::Child>& event);

    // --- Fetching. Lists have the oldest first.

    // All after the last message key; without one, the newest, in whole pages.
    void GetChatMessages(const FBMessageGroupInfo& info, ApiResult<Messages> callback,
                         int defaultNumberOfMessages);
    // Exactly the newest that many.
    void GetLastChatMessages(const FBMessageGroupInfo& info, ApiResult<Messages> callback,
                             int defaultNumberOfMessages);
    // Pages of `trunk` before that key ("" is the end) until `total` is reached, ahead of the
    // result.
    void GetMessagesEndAt(const FBMessageGroupInfo& info, std::string endMessageKey,
                          Messages resultMessages, int trunk, int total,
                          ApiResult<Messages> callback);
    // All pages after that key, behind the result.
    void GetMessagesStartAt(const FBMessageGroupInfo& info, std::string endMessageKey,
                            Messages resultMessages, int trunk, ApiResult<Messages> callback);
    // The last message that the player has seen. It is taken at most every five seconds.
    void SetLastMessageKey(std::string lastKey);

    // --- Upkeep

    // Keeps the newest MAX_MESSAGES_TO_KEEP.
    void RemoveChatMessages(const FBMessageGroupInfo& info);
    // In the id fields, and in any JSON that a message holds; never in plain text.
    void UpdateMessageUserId(const FBMessageGroupInfo& info, std::string oldUserId,
                             std::string newUserId);

private:
    using Children = std::vector<RealtimeDatabase::Child>;

    // Logs when there is none.
    static std::optional<TreePath> MessagesOf(const FBMessageGroupInfo& info);
    // Reads each child anew, all at once. Gives those that were read and hold a value, in order.
    static void ReadEach(const TreePath& messages, Children children,
                         std::function<void(Children)> next);
    void WriteGroup(const FBMessageGroupInfo& info, FBMessage announcement,
                    ApiResult<FBChatInfoMessage> callback);
    // With the lock held.
    void Attach();
    void Detach();

    mutable std::mutex _lock;
    int _listenerReference = 0;
    std::string _lastMessageKey;
    std::string _firstMessageKey;
    std::string _curentGroupChatId;
    ApiAction _onReceivedNewMessageCallback;
    // The key of the newest message stored when listening began, which the listener reports
    // first; none once its first report is in.
    std::optional<std::string> _storedNewestKey;
    // Counts the listeners asked for, so that the look for an earlier one's newest message ends
    // in nothing.
    int _listening = 0;
    DateTime _lastSetKey = Clock::Now();
};

}  // namespace snug
