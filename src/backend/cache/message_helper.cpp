/*
 * Merges incoming messages into the local inbox, matching them by id, and saves the result. The
 * inbox is one shared vector held as a runtime parameter, so an edit in place shows at once to
 * whoever holds it, and the save that follows brings the stored copy into step.
 */
#include "backend/cache/message_helper.h"

#include <algorithm>

#include "backend/api/api_callbacks.h"
#include "backend/cache/tarn_cache_helper.h"
#include "backend/engine/tarn_engine_settings.h"

namespace snug {
namespace {

constexpr const char* kInboxKey = TarnEngineSettings::GAME_ENGINE_USER_MESSAGE;

// Loading also makes the list the parameter, so later calls share this vector. It is empty, not
// null, when nothing is saved.
MessageHelper::Inbox LoadedInbox() {
    const MessageHelper::Inbox inbox = MessageHelper::GetUserMessages();
    return inbox ? inbox : MessageHelper::LoadUserMessages();
}

}  // namespace

MessageHelper::Inbox MessageHelper::LoadUserMessages() {
    return TarnCacheHelper::LoadList<Message>(kInboxKey);
}

MessageHelper::Inbox MessageHelper::GetUserMessages() {
    return RuntimeParameters::GetInstance().GetParam<Inbox>(kInboxKey);
}

void MessageHelper::SaveUserMessages(const Inbox& inbox) {
    TarnCacheHelper::SaveCacheData(inbox, kInboxKey);
}

void MessageHelper::AddNewMessages(std::vector<Message>& newMessages,
                                   const StatusReporter& apiUpdateMsgStatusCallback) {
    const Inbox inbox = LoadedInbox();
    std::vector<Message> fresh;
    for (Message& message : newMessages) {
        const auto known = std::ranges::find(*inbox, message.id, &Message::id);
        if (known == inbox->end()) {
            fresh.push_back(message);
        } else {
            // Only the caller's copy changes here; the stored message keeps its other fields even
            // where the incoming one differs.
            message.status = known->status;
            CallIfGiven(apiUpdateMsgStatusCallback, message.id, message.status);
        }
    }
    inbox->insert(inbox->end(), fresh.begin(), fresh.end());
    SaveUserMessages(inbox);
}

void MessageHelper::UpdateMessageStatus(const std::string& msgId, MessageStatus status,
                                        const StatusReporter& apiCallback) {
    const Inbox inbox = LoadedInbox();
    const auto known = std::ranges::find(*inbox, msgId, &Message::id);
    const bool isKnown = known != inbox->end();
    if (isKnown) {
        known->status = status;
    }
    SaveUserMessages(inbox);
    // Reported after the save, so a callback that reads the inbox finds the new status. An unknown
    // id is not reported.
    if (isKnown) {
        CallIfGiven(apiCallback, msgId, status);
    }
}

}  // namespace snug
