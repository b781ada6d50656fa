#include "backend/api/api_utils.h"
#include "backend/engine/engine_settings.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "model/records/message.h"
#include "platform/services/outside_services.h"

namespace snug {

void TarnEngine::SendMessage(std::string receiverIds, MessageType messageType, std::string title,
                             std::string messageBody, ContentType contentType, std::string imageUrl,
                             std::string other_details) {
    TarnAdaptor::SendMessage(GetUser()->id, std::move(receiverIds), messageType, std::move(title),
                             std::move(messageBody), contentType, std::move(imageUrl),
                             std::move(other_details));
}

void TarnEngine::SendMessage(const Message& message) {
    TarnAdaptor::SendMessage(message.sender_id, message.receiver_ids, message.message_type,
                             message.title, message.message, message.content_type,
                             message.image_url, message.other_details);
}

void TarnEngine::UpdateUserMessageStatusToServer(const std::string& msgId, MessageStatus status) {
    if (settings.isWorkingOnline) {
        TarnAdaptor::UpdateUserMessageStatusToServer(msgId, status);
    }
}

void TarnEngine::UpdateMessageStatus(const std::string& msgId, MessageStatus status) {
    UpdateUserMessageStatusToServer(msgId, status);
}

void TarnEngine::GetUserMessagesFromTarn(ApiResult<std::vector<Message>> onCompleteCallback,
                                         ApiAction onErrorCallback, ApiAction onTimeout) {
    TarnAdaptor::GetUserMessages(std::move(onCompleteCallback), std::move(onErrorCallback),
                                 std::move(onTimeout));
}

void TarnEngine::SetupFirebaseMessaging() {
    if (_hasMessagingInitialized.exchange(true)) {
        return;
    }
    OutsideServices::Get().messaging->Subscribe(
        [this](const std::string& token) {
            EnqueueCallbackTask([this, token] { OnTokenReceived(token); });
        },
        [this](const PushMessage& message) {
            EnqueueCallbackTask([this, message] { OnMessageReceived(message); });
        });
}

void TarnEngine::OnTokenReceived(const std::string& token) {
    ApiUtils::Log("Received Registration Token: {}", ApiUtils::Mask(token));
    const UserPointer user = GetUser();
    if (user->notification_token != token) {
        user->notification_token = token;
        UpdateUserProfile(*user);
    }
}

void TarnEngine::OnMessageReceived(const PushMessage& message) {
    ApiUtils::Log("Received a new message from: {}", message.from);
    OnNewFirebaseMessageCallback(message);
}

}  // namespace snug
