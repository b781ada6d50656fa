#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/records/message.h"

namespace snug {

// This device's copy of the inbox, oldest first. Messages are never removed.
class MessageHelper {
public:
    using Inbox = std::shared_ptr<std::vector<Message>>;
    using StatusReporter = std::function<void(const std::string& msgId, MessageStatus)>;

    static Inbox LoadUserMessages();
    // Null until it is loaded.
    static Inbox GetUserMessages();
    static void SaveUserMessages(const Inbox& inbox);

    // Appends the unknown ones. A known one takes the local status, which is also reported.
    static void AddNewMessages(std::vector<Message>& newMessages,
                               const StatusReporter& apiUpdateMsgStatusCallback);
    static void UpdateMessageStatus(const std::string& msgId, MessageStatus status,
                                    const StatusReporter& apiCallback);
};

}  // namespace snug
