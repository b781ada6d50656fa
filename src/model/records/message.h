/*
 * Carries an inbox message together with its sender, receivers, state and per-platform actions.
 * The nested records are stored in serialized form: setters write them with ToJson, and getters
 * parse them into the type the caller names. The receivers are one string field, which the id
 * methods turn into a list and back.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records/user_data.h"

namespace snug {

// Starts at 1, so a zero value is no message type.
enum class MessageType { PrivateMessage = 1, PublicMessage = 2, PushNotification = 3 };

enum class ContentType {
    Message,
    RequestJoinClan,
    RejectedJoinClan,
    AcceptedJoinClan,
    KickedOutClan
};

enum class MessageStatus { New, Delivered, Read, Deleted };

// One message of a user's inbox. `message` and `other_details` may each hold a record as JSON.
struct Message : BaseModel {
    std::vector<std::string> GetReceiverId() const;
    void SetReceiverIds(const std::vector<std::string>& userIds);

    template <class T>
    std::optional<T> GetMessageInfo() const {
        return CreateFromJSON<T>(message);
    }
    // Overwrites the message text, because plain text and a JSON record share the one field.
    void SetMessageInfo(const BaseModel& obj) { message = obj.ToJson(); }
    template <class T>
    std::optional<T> GetOtherDetails() const {
        return CreateFromJSON<T>(other_details);
    }
    void SetOtherDetails(const BaseModel& obj) { other_details = obj.ToJson(); }
    template <class T>
    std::optional<T> GetSenderInfo() const {
        return sender_info.Parse<T>();
    }
    // There is a single receiver_info even where receiver_ids lists several users.
    template <class T>
    std::optional<T> GetReceiverInfo() const {
        return receiver_info.Parse<T>();
    }

    std::string id;
    std::string message;
    std::string title;
    std::string sent_at;
    std::string read_at;
    // A message whose type is not set counts as a push notification.
    MessageType message_type = MessageType::PushNotification;
    ContentType content_type = ContentType::Message;
    MessageStatus status = MessageStatus::New;
    UserData sender_info;
    UserData receiver_info;
    std::string sender_id = "0";
    std::string receiver_ids;  // separated by commas
    std::string action_ios;
    std::string action_android;
    std::string action_windows;
    std::string action_others;
    std::string image_url;
    std::string other_details;
    SNUG_RECORD(Message, BaseModel, id, message, title, sent_at, read_at, message_type,
                content_type, status, sender_info, receiver_info, sender_id, receiver_ids,
                action_ios, action_android, action_windows, action_others, image_url, other_details)
};
// Names the same fields in the same order as SNUG_RECORD above; a new field has to be added to
// both lists to appear in both.
SNUG_SAVE_TYPE(SaveType_Message, Message, id, message, title, sent_at, read_at, message_type,
               content_type, status, sender_info, receiver_info, sender_id, receiver_ids,
               action_ios, action_android, action_windows, action_others, image_url, other_details);

}  // namespace snug
