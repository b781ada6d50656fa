/*
 * Sends a message, fetches the user's messages and changes the status of one. A fetched Message is
 * a record of its own, while an outgoing one is spread over the fields of its request. Only the
 * fetch brings data back; the other two replies add no field to BaseResponse.
 */
#pragma once

#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/message.h"

// Requests and replies about the inbox.
namespace snug {

struct SendMessageRequest : BaseRequest {
    SendMessageRequest() = default;
    // The parameters do not follow the order of the fields: the sender comes before the receivers,
    // and the title before the message. Both pairs are strings, so a swap compiles.
    SendMessageRequest(std::string senderId, std::string receiverIds, snug::MessageType messageType,
                       std::string title, std::string message, int contentType,
                       std::string imageUrl, std::string otherDetails)
        : ReceiverIds(std::move(receiverIds)),
          SenderId(std::move(senderId)),
          MessageType(messageType),
          Message(std::move(message)),
          Title(std::move(title)),
          ContentType(contentType),
          ImageUrl(std::move(imageUrl)),
          OtherDetails(std::move(otherDetails)) {}

    std::string ReceiverIds;
    std::string SenderId;
    // The qualifier is needed, because within this struct the plain name MessageType means the
    // member and not the enum.
    snug::MessageType MessageType = snug::MessageType::PushNotification;
    std::string Message;
    std::string Title;
    // A plain int, while the adaptor's SendMessage takes the ContentType enum, so the value has to
    // be converted before it gets here.
    int ContentType = 0;
    std::string ImageUrl;
    std::string OtherDetails;
    SNUG_RECORD(SendMessageRequest, BaseRequest, ReceiverIds, SenderId, MessageType, Message, Title,
                ContentType, ImageUrl, OtherDetails)
};

struct SendMessageResponse : BaseResponse {
    SNUG_RECORD(SendMessageResponse, BaseResponse)
};

// Adds no field to BaseRequest, so whose inbox is meant is not stated here.
struct GetUserMessagesRequest : BaseRequest {
    SNUG_RECORD(GetUserMessagesRequest, BaseRequest)
};

struct GetUserMessagesResponse : BaseResponse {
    std::vector<Message> Messages;
    SNUG_RECORD(GetUserMessagesResponse, BaseResponse, Messages)
};

struct UpdateMessageStatusRequest : BaseRequest {
    UpdateMessageStatusRequest() = default;
    UpdateMessageStatusRequest(std::string messageId, MessageStatus status)
        : MessageId(std::move(messageId)), Status(status) {}

    std::string MessageId;
    MessageStatus Status = MessageStatus::New;
    SNUG_RECORD(UpdateMessageStatusRequest, BaseRequest, MessageId, Status)
};

struct UpdateMessageStatusResponse : BaseResponse {
    SNUG_RECORD(UpdateMessageStatusResponse, BaseResponse)
};

}  // namespace snug
