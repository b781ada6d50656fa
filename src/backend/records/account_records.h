/*
 * Defines the records exchanged with the backend for login, profile, upload, reset, deletion and
 * Facebook linking. A request derives from BaseRequest and its reply from BaseResponse, and
 * SNUG_RECORD names the type, its base and its own fields. A new field therefore has to be both
 * declared and added to that list. The facade fills the requests and reads the replies, while the
 * types here hold data and little logic.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/message.h"
#include "model/records/stat_points.h"
#include "model/records/user.h"

// Requests and replies about the logged-in account.
namespace snug {

// A new one asks for the device login.
struct LoginRequest : BaseRequest {
    // Goes through the setter so that the default is enciphered like any other method; a plain "0"
    // assigned to the field would not be.
    LoginRequest() { setAuthenticationMethod("0"); }

    // The number of a ClientLoginMethod, which travels enciphered.
    void setAuthenticationMethod(std::string_view authenticationMethod);
    void setPassword(std::string_view password);

    // Holds the enciphered form, so write it through setAuthenticationMethod and do not compare it
    // with a plain number.
    std::string AuthenticationMethod;
    // Set for a Facebook login only; Apple and Google logins use Email and EmailToken instead.
    std::string FacebookId;
    std::string Username;
    std::string Password;
    std::string Email;
    std::string EmailToken;
    SNUG_RECORD(LoginRequest, BaseRequest, AuthenticationMethod, FacebookId, Username, Password,
                Email, EmailToken)
};

struct LoginResponse : BaseResponse {
    // The type is written snug::User because the member has the same name and hides it inside the
    // struct. The value can be absent even in a reply that arrived, so test it before use.
    std::optional<snug::User> User;
    std::vector<Message> UserMessages;
    std::vector<UserStatPoint> UserStats;
    std::string Token;
    SNUG_RECORD(LoginResponse, BaseResponse, User, UserMessages, UserStats, Token)
};

struct UpdateUserDataRequest : BaseRequest {
    std::vector<UserData> UserDatas;
    SNUG_RECORD(UpdateUserDataRequest, BaseRequest, UserDatas)
};

struct UpdateUserDataResponse : BaseResponse {
    std::optional<snug::User> User;
    SNUG_RECORD(UpdateUserDataResponse, BaseResponse, User)
};

struct UpdateProfileRequest : BaseRequest {
    UpdateProfileRequest() = default;
    // Five strings in a row: the compiler cannot tell a phone from an email, so keep to this
    // order.
    UpdateProfileRequest(std::string fullname, std::string phone, std::string email,
                         std::string avatar, std::string notificationToken)
        : Fullname(std::move(fullname)),
          Phone(std::move(phone)),
          Email(std::move(email)),
          Avatar(std::move(avatar)),
          NotificationToken(std::move(notificationToken)) {}

    std::string Fullname;
    std::string Phone;
    std::string Email;
    std::string Avatar;
    std::string NotificationToken;
    // A flag kept as text. The constructor has no parameter for it, so it stays "0" unless the
    // field is assigned afterwards.
    std::string IsTestUser = "0";
    SNUG_RECORD(UpdateProfileRequest, BaseRequest, Fullname, Phone, Email, Avatar,
                NotificationToken, IsTestUser)
};

struct UpdateProfileResponse : BaseResponse {
    std::optional<snug::User> User;
    SNUG_RECORD(UpdateProfileResponse, BaseResponse, User)
};

// The record lists no fields because the file's bytes are attached with SetUploadFile, and that
// has to happen before the request is sent.
struct UploadFileRequest : BaseRequest {
    SNUG_RECORD(UploadFileRequest, BaseRequest)
};

struct UploadFileResponse : BaseResponse {
    std::string UploadedURL;
    SNUG_RECORD(UploadFileResponse, BaseResponse, UploadedURL)
};

struct GetServerTimeRequest : BaseRequest {
    SNUG_RECORD(GetServerTimeRequest, BaseRequest)
};

struct GetServerTimeResponse : BaseResponse {
    SNUG_RECORD(GetServerTimeResponse, BaseResponse)
};

struct UnblockUserRequest : BaseRequest {
    SNUG_RECORD(UnblockUserRequest, BaseRequest)
};

struct UnblockUserResponse : BaseResponse {
    SNUG_RECORD(UnblockUserResponse, BaseResponse)
};

// The header's `UserId` names the account to delete; the target, if any, takes over.
struct DeleteUserDataRequest : BaseRequest {
    // Copied from the user when the request is built, so a repeated deletion sends the data as it
    // was then.
    std::vector<UserData> UserDatas;
    std::string TargetUserId;
    SNUG_RECORD(DeleteUserDataRequest, BaseRequest, UserDatas, TargetUserId)
};

struct DeleteUserDataResponse : BaseResponse {
    SNUG_RECORD(DeleteUserDataResponse, BaseResponse)
};

struct ResetUserDataRequest : BaseRequest {
    // Filled from the engine's current user by ResetUserData.
    std::vector<UserData> UserDatas;
    SNUG_RECORD(ResetUserDataRequest, BaseRequest, UserDatas)
};

struct ResetUserDataResponse : BaseResponse {
    SNUG_RECORD(ResetUserDataResponse, BaseResponse)
};

struct LinkFacebookAccountRequest : BaseRequest {
    // Declared because the constructor below would otherwise suppress it, and a record could then
    // not be created empty.
    LinkFacebookAccountRequest() = default;
    // Explicit, so that a plain string is not turned into a request by accident.
    explicit LinkFacebookAccountRequest(std::string facebookId)
        : FacebookId(std::move(facebookId)) {}

    std::string FacebookId;
    SNUG_RECORD(LinkFacebookAccountRequest, BaseRequest, FacebookId)
};

struct LinkFacebookAccountResponse : BaseResponse {
    SNUG_RECORD(LinkFacebookAccountResponse, BaseResponse)
};

// Has the same content as the link request but is a type of its own, and its reply brings a user
// and a token, which the plain link reply does not.
struct ConfirmLinkFacebookAccountRequest : BaseRequest {
    ConfirmLinkFacebookAccountRequest() = default;
    explicit ConfirmLinkFacebookAccountRequest(std::string facebookId)
        : FacebookId(std::move(facebookId)) {}

    std::string FacebookId;
    SNUG_RECORD(ConfirmLinkFacebookAccountRequest, BaseRequest, FacebookId)
};

struct ConfirmLinkFacebookAccountResponse : BaseResponse {
    std::optional<snug::User> User;
    std::string Token;
    SNUG_RECORD(ConfirmLinkFacebookAccountResponse, BaseResponse, User, Token)
};

}  // namespace snug
