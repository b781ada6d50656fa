#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/api/api_callbacks.h"
#include "model/base/base_model.h"
#include "model/util/time_text.h"

namespace snug {

enum class FBMessageGroupType { Messaging, Comments, Group };

enum class FBMessageType {
    Kick,
    TopRaid,
    Raid,
    Request,
    Join,
    Emotion,
    Chat,
    Response,
    JoinApproved,
    System
};

// A clan's chat group, under the clan's id on the backend.
struct FBMessageGroupInfo : BaseModel {
    std::string ChatID;
    std::string ChatName;
    std::vector<std::string> Users;
    FBMessageGroupType Type = FBMessageGroupType::Messaging;
    SNUG_RECORD(FBMessageGroupInfo, BaseModel, ChatID, ChatName, Users, Type)
};

// How checking or writing a group ended. `IsSuccess` means that this very call wrote it.
struct FBChatInfoMessage : BaseModel {
    bool IsSuccess = false;
    std::optional<FBMessageGroupInfo> Info;
    SNUG_RECORD(FBChatInfoMessage, BaseModel, IsSuccess, Info)
};

// Making one asks the engine who the user is, so only `FromStored` may be used off the main thread.
struct FBMessage : BaseModel {
    // From the user, if they are logged in.
    FBMessage();
    FBMessage(std::string message, FBMessageType type, std::string emotion);
    // What the user typed, dated by the server's clock.
    static FBMessage ChatText(std::string text);
    // None unless the node is an object.
    static std::optional<FBMessage> FromStored(const Json& node);

    std::string Key;
    std::string Message;  // plain text, or a record as JSON
    std::string Emotion;
    std::string DateCreated = UtcTimeTextNow();
    std::string UserID;
    std::string FullName;
    std::string TargetId;
    FBMessageType Type = FBMessageType::Chat;
    SNUG_RECORD(FBMessage, BaseModel, Key, Message, Emotion, DateCreated, UserID, FullName,
                TargetId, Type)

private:
    explicit FBMessage(std::string userId) : UserID(std::move(userId)) {}
};

struct FBMediaMessageDetaill : BaseModel {
    std::string ContentURL;
    int ContentWidth = 0;
    int ContentHeight = 0;
    SNUG_RECORD(FBMediaMessageDetaill, BaseModel, ContentURL, ContentWidth, ContentHeight)
};

// For a chat screen that pages by position: what it asks for, and what it gets.
struct FBMessagesCallback {
    std::vector<FBMessage> messages;
    bool forward = false;
    bool IsSuccess = false;
};

struct FBMessagesQuery {
    int startIndex = 0;
    int endIndex = 0;
    ApiResult<FBMessagesCallback> callback;
    bool forward = false;
    std::string indexKey;
    std::string UserId;
};

struct FBMessageListCallback {
    std::vector<std::string> usersIds;
    bool forward = false;
    bool IsSuccess = false;
};

struct FBMessageListQuery {
    int startIndex = 0;
    int endIndex = 0;
    ApiResult<FBMessageListCallback> callback;
    bool forward = false;
    std::string indexKey;
    std::string ownerID;
    std::string clanId;
};

}  // namespace snug
