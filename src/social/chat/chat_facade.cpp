#include "social/chat/chat_facade.h"

#include "backend/api/api_utils.h"
#include "model/base/engine_link.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

TreePath GroupPath(const FBMessageGroupInfo& info) {
    return TreePath() / ChatFacade::USER_MESSAGE_GROUPS / info.ChatID;
}

FBMessage AnnouncementOf(const FBMessageGroupInfo& info) {
    FBMessage announcement;
    announcement.Message = "Clan created: " + info.ChatName;
    announcement.Type = FBMessageType::System;
    return announcement;
}

}  // namespace

ChatFacade& ChatFacade::GetInstance() {
    return Runtime::Service<ChatFacade>();
}

ChatFacade::~ChatFacade() {
    {
        const std::scoped_lock held(_lock);
        Detach();
    }
    AwaitContinuations();
}

std::optional<TreePath> ChatFacade::GetGroupChatReference(const std::string& chatId) {
    const TreePath path = TreePath() / CLAN / chatId / USER_MESSAGE_KEY;
    return Tree() && path.IsValid() ? std::optional(path) : std::nullopt;
}

void ChatFacade::CheckAndAddNewChatInfo(const FBMessageGroupInfo& info,
                                        ApiResult<FBChatInfoMessage> callback,
                                        ApiAction onErrorCallback) {
    ApiUtils::Log("Chat Facade: check group: {}", info.ToJson());
    ResetChatInfo();
    if (!Tree()) {
        CallIfGiven(onErrorCallback);
        return;
    }
    const FBMessage announcement = AnnouncementOf(info);
    Tree()->Get(GroupPath(info), [=, this](const ServiceResult<Json>& read) {
        FBChatInfoMessage result;
        if (!read.IsSuccess()) {
            ApiUtils::Log("Chat Facade: Failed, task not completed");
        } else if (read.value.IsNull()) {
            ApiUtils::Log("Chat Facade: empty snapshot --> create new one");
            WriteGroup(info, announcement, callback);
            return;
        } else {
            ApiUtils::Log("Chat Facade: found existing group --> return the group +++{}",
                          read.value.Dump());
            result.Info = RecordIn<FBMessageGroupInfo>(read.value);
        }
        Enqueue(callback, result);
    });
}

void ChatFacade::AddOrUpdateChatInfo(const FBMessageGroupInfo& info,
                                     ApiResult<FBChatInfoMessage> callback,
                                     ApiAction onErrorCallback) {
    if (Tree()) {
        WriteGroup(info, AnnouncementOf(info), std::move(callback));
    } else {
        CallIfGiven(onErrorCallback);
    }
}

void ChatFacade::WriteGroup(const FBMessageGroupInfo& info, FBMessage announcement,
                            ApiResult<FBChatInfoMessage> callback) {
    Tree()->Set(GroupPath(info), StoredForm(info), [=, this](const auto& write) {
        FBChatInfoMessage result;
        if (write.IsSuccess()) {
            result.IsSuccess = true;
            result.Info = info;
            // Sent first, so that it is there before the callback starts to listen.
            SendClanMessage(announcement, info, {});
        } else {
            ApiUtils::Log("Chat Facade: Update group task is cancelled");
        }
        Enqueue(callback, result);
    });
}

void ChatFacade::ResetChatInfo() {
    const std::scoped_lock held(_lock);
    _lastMessageKey.clear();
    _firstMessageKey.clear();
    _curentGroupChatId.clear();
}

void ChatFacade::SendClanMessage(FBMessage msg, const FBMessageGroupInfo& info,
                                 ApiAction onSendCompleted) {
    SendOtherClanMessage(std::move(msg), info.ChatID, std::move(onSendCompleted));
}

void ChatFacade::SendOtherClanMessage(FBMessage msg, const std::string& otherClanId,
                                      ApiAction onSendCompleted) {
    const std::optional<TreePath> messages = GetGroupChatReference(otherClanId);
    if (!messages) {
        CallIfGiven(onSendCompleted);
        return;
    }
    msg.Key = Tree()->NewPushKey();
    Tree()->Set(*messages / msg.Key, StoredForm(msg), [onSendCompleted](const auto& write) {
        if (!write.IsSuccess()) {
            ApiUtils::Log("ChatFacade: Send mesage failed: {}", write.error);
        }
        CallIfGiven(onSendCompleted);
    });
}

void ChatFacade::AddMessageListener(const std::string& clanId) {
    const std::scoped_lock held(_lock);
    _curentGroupChatId = clanId;
    _storedNewestKey.reset();
    Detach();
    const std::optional<TreePath> messages = GetGroupChatReference(clanId);
    if (!messages) {
        return;
    }
    // A group may well be empty, and then the first report is already news.
    const auto listen = [this, asked = ++_listening](const ServiceResult<Children>& newest) {
        const std::scoped_lock heldAgain(_lock);
        if (asked == _listening) {
            const bool isKnown = newest.IsSuccess() && !newest.value.empty();
            _storedNewestKey = isKnown ? newest.value.back().first : "";
            Attach();
        }
    };
    Tree()->Query({.path = *messages, .limitToLast = 1}, listen);
}

void ChatFacade::ResetListener(ApiAction onNewMessageCallback) {
    const std::scoped_lock held(_lock);
    _onReceivedNewMessageCallback = std::move(onNewMessageCallback);
    Attach();
}

void ChatFacade::RemoveMessageListener() {
    {
        const std::scoped_lock held(_lock);
        ApiUtils::Log("ChatFacade: Remove new message handler from group: {}", _curentGroupChatId);
        ++_listening;
        Detach();
        ApiUtils::Log("ChatFacade: Reset cache info from group: {}", _curentGroupChatId);
    }
    ResetChatInfo();
}

void ChatFacade::Attach() {
    Detach();
    if (const std::optional<TreePath> messages = GetGroupChatReference(_curentGroupChatId)) {
        _listenerReference =
            Tree()->ListenForChildren({.path = *messages, .limitToLast = 1},
                                      std::bind_front(&ChatFacade::HandleMessageAdded, this));
    }
}

void ChatFacade::Detach() {
    if (_listenerReference != 0) {
        Tree()->StopListening(std::exchange(_listenerReference, 0));
    }
}

void ChatFacade::AddClanChatHandlers(ApiAction onNewMessageCallback) {
    const std::scoped_lock held(_lock);
    _onReceivedNewMessageCallback = std::move(onNewMessageCallback);
}

ApiAction ChatFacade::GetClanChatHandler() const {
    const std::scoped_lock held(_lock);
    return _onReceivedNewMessageCallback;
}

void ChatFacade::HandleMessageAdded(const ServiceResult<RealtimeDatabase::Child>& event) {
    const std::scoped_lock held(_lock);
    if (!event.IsSuccess()) {
        return;
    }
    // A listener first reports the message that is the group's newest at that moment.
    if (std::exchange(_storedNewestKey, std::nullopt) == event.value.first) {
        return;
    }
    const std::optional<FBMessage> message = FBMessage::FromStored(event.value.second);
    if (message && !message->UserID.empty() && _onReceivedNewMessageCallback) {
        // Who the user is can only be asked on the main thread.
        Enqueue([sender = message->UserID, tell = _onReceivedNewMessageCallback] {
            if (sender != EngineLink::Get().currentUserId()) {
                tell();
            }
        });
    }
}

}  // namespace snug
