/*
 * Carries the player-related calls: uploads, user lookups, messages, and the reset and deletion of
 * account data. Most methods fill a request record, wrap the caller's handlers and hand both to
 * Ask, Tell or Exchange, which differ in how much of the reply reaches the caller. Uploads and
 * deletions build an ApiCall with CallOf instead, because they need a different way out or an
 * extra handler. Deletion is split into steps so that one prepared request can be sent more than
 * once.
 */
#include "backend/api/api_error_code.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "backend/records/account_records.h"
#include "backend/records/message_records.h"
#include "backend/records/user_query_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "platform/gfx/picture.h"

namespace snug {

// Goes out through the engine's UploadFile rather than Exchange, as the bytes are attached to the
// request with SetUploadFile instead of being a field of its record. The string is taken by value
// and moved, so a caller can give up a large buffer without a copy.
void TarnAdaptor::UploadBytes(std::string bytes, ApiResult<std::string> onUploaded,
                              ApiError onError, ApiAction onTimeout) {
    const auto passUrl = [onUploaded](const UploadFileResponse& reply) {
        ApiUtils::Log("Success: Upload file successfully");
        ApiUtils::Log("Upload URL: {}", reply.UploadedURL);
        CallIfGiven(onUploaded, reply.UploadedURL);
    };
    UploadFileRequest request;
    request.SetUploadFile(std::move(bytes));
    TarnEngine::instance->UploadFile(
        request, CallOf<UploadFileResponse>(ApiSettings::API_UPLOAD_FILE, passUrl,
                                            LoggingError(onError), onTimeout));
}

// Works in two stages: the picture is encoded as PNG and uploaded, then the URL that comes back is
// used to update the avatar. onUploadCompleteCallback goes to the second stage, so a finished
// upload alone does not trigger it.
void TarnAdaptor::UploadImage(const Picture& image, ApiResult<std::string> onUploadCompleteCallback,
                              ApiError onError, ApiAction onTimeout) {
    // The picture is captured by value because the handler runs when the reply arrives, when the
    // caller's reference may no longer be valid.
    const auto makeAvatar = [image, onUploadCompleteCallback, onError](const std::string& url) {
        if (url.empty()) {
            // A reply without a URL leaves nothing to set as avatar, so it is reported as
            // kNoUsableReply. The handler is wrapped in LoggingError here because the wrapping
            // inside UploadBytes covers only errors of the upload call itself.
            LoggingError(onError)(kNoUsableReply);
        } else {
            TarnEngine::instance->UpdateUserAvatar(image, url, onUploadCompleteCallback);
        }
    };
    UploadBytes(image.ToPng(), makeAvatar, onError, onTimeout);
}

void TarnAdaptor::GetUserByUserData(std::vector<SearchData> searchDatas,
                                    ApiResult<std::vector<User>> onCompleteCallback,
                                    ApiError onError, ApiAction onTimeout) {
    GetUsersByUserDataRequest request;
    request.SearchDatas = std::move(searchDatas);
    // The member pointer tells Ask which part of the reply to hand over, so the caller receives
    // the list of users and not the whole response.
    Ask(ApiSettings::API_GET_USERS_BY_USER_DATAS, request, &GetUsersByUserDataResponse::Users,
        onCompleteCallback, LoggingError(onError), onTimeout);
}

void TarnAdaptor::GetUserBySocialId(std::string socialId,
                                    ApiResult<std::vector<User>> onCompleteCallback,
                                    ApiError onError, ApiAction onTimeout) {
    Ask(ApiSettings::API_GET_USERS_BY_SOCIAL_ID, GetUsersBySocialIdRequest(std::move(socialId)),
        &GetUsersBySocialIdResponse::Users, onCompleteCallback, LoggingError(onError), onTimeout);
}

void TarnAdaptor::GetUserDataByIds(std::vector<std::string> userIdList, std::string dataName,
                                   ApiResult<std::vector<UserData>> onCompleteCallback,
                                   ApiError onError, ApiAction /*onTimeout*/) {
    // One dataName applies to the whole list of ids; to read two kinds of data, make two calls.
    const GetUserDataByUserListRequest request(std::move(userIdList), std::move(dataName));
    Ask(ApiSettings::API_GET_USER_DATA_BY_USER_LIST, request,
        &GetUserDataByUserListResponse::UserDatas, onCompleteCallback, LoggingError(onError),
        LoggingTimeout());
}

// Fetches the profile that friendId names; no choice is made here, so the caller has to pick the
// friend first.
void TarnAdaptor::GetRandomFriend(ApiResult<User> getRandomFriendCallback, std::string friendId,
                                  ApiAction onTimeout, ApiAction onErrorCallback) {
    const auto passProfile = [getRandomFriendCallback](const GetUserProfileResponse& reply) {
        ApiUtils::Log("Success: get user profile successfully");
        // A profile describes a person, so its JSON is masked before it is logged.
        ApiUtils::Log("Profile result: {}", ApiUtils::MaskJson(reply.ToJson()));
        CallIfGiven(getRandomFriendCallback, reply.UserProfile);
    };
    Exchange<GetUserProfileResponse>(ApiSettings::API_GET_USER_PROFILE,
                                     GetUserProfileRequest(std::move(friendId)), passProfile,
                                     LoggingError(WithoutStatus(onErrorCallback)), onTimeout);
}

void TarnAdaptor::UnblockUser(ApiAction onSuccessCallback, ApiError onErrorCallback) {
    // The request has no fields of its own. A timeout is only logged, because the caller has no
    // parameter for it.
    Tell<UnblockUserResponse>(ApiSettings::API_UNBLOCK_USER, UnblockUserRequest(),
                              onSuccessCallback, onErrorCallback,
                              [] { Log::Info("Api call is timeout"); });
}

// Prepares the deletion and runs it at once. A caller that may have to send the same deletion
// again should keep the action from PrepareDeleteUserData instead.
void TarnAdaptor::DeleteUserData(const User& user, std::string targetUserId, ApiAction onDeleted,
                                 ApiAction onRefused, ApiAction onUnanswered) {
    PrepareDeleteUserData(user, std::move(targetUserId), std::move(onDeleted), std::move(onRefused),
                          std::move(onUnanswered))();
}

// Nothing is sent until the returned action is run. The request is built now, so later changes to
// user do not affect it, and each run sends the same id and data. The action does not capture
// this, so it may outlive the adaptor.
ApiAction TarnAdaptor::PrepareDeleteUserData(const User& user, std::string targetUserId,
                                             ApiAction onDeleted, ApiAction onRefused,
                                             ApiAction onUnanswered) {
    // The session ends with the account, so this is what a deletion whose answer was lost hears
    // when it is sent again.
    return [request = DeleteUserDataRequestFor(user, std::move(targetUserId)), onDeleted, onRefused,
            onUnanswered] {
        // onUnanswered is passed twice, the second time as onLapsed: an invalid session is
        // reported like a lost answer, not like a refusal.
        SendDeleteUserData(request, onDeleted, onRefused, onUnanswered, onUnanswered);
    };
}

DeleteUserDataRequest TarnAdaptor::DeleteUserDataRequestFor(const User& user,
                                                            std::string targetUserId) {
    DeleteUserDataRequest request;
    // The id comes from the user passed in, not from the engine, and is enciphered in the same way
    // as for a login.
    request.UserId = ApiUtils::EncodeXor(user.id);
    request.UserDatas = user.user_datas;
    request.TargetUserId = std::move(targetUserId);
    return request;
}

// Sorts the outcome into four: deleted, refused, unanswered and lapsed. Refused means that the
// backend gave a usable answer, while unanswered leaves open whether the account still exists, so
// the two must not be merged.
void TarnAdaptor::SendDeleteUserData(const DeleteUserDataRequest& request, ApiAction onDeleted,
                                     ApiAction onRefused, ApiAction onUnanswered,
                                     ApiAction onLapsed) {
    const auto onReply = [onDeleted](const DeleteUserDataResponse&) {
        ApiUtils::Log("Success: Delete user data");
        CallIfGiven(onDeleted);
    };
    const auto onError = [onRefused, onUnanswered](int status) {
        // kNoUsableReply counts as unanswered, just like a timeout. Another status, such as 403,
        // goes to onRefused.
        CallIfGiven(status == kNoUsableReply ? onUnanswered : onRefused);
    };
    ApiCall call = CallOf<DeleteUserDataResponse>(ApiSettings::API_DELETE_USER_DATA, onReply,
                                                  LoggingError(onError), onUnanswered);
    // CallOf is not given this handler, so it has to be set before the call is moved into
    // SendThroughEngine.
    call.sessionInvalidCallback = std::move(onLapsed);
    SendThroughEngine(request, std::move(call));
}

// The data sent is what the engine's current user holds at this moment, so a user must be present.
void TarnAdaptor::ResetUserData(ApiAction onCompleteCallback, ApiCodeError onErrorCallback,
                                ApiAction onTimeout) {
    const auto onReset = [onCompleteCallback] {
        ApiUtils::Log("Success: Reset user data");
        CallIfGiven(onCompleteCallback);
    };
    ResetUserDataRequest request;
    request.UserDatas = TarnEngine::instance->GetUser()->user_datas;
    // WithErrorCode fits the caller's ApiCodeError handler to the error handler that Tell expects,
    // and LoggingError goes around the result.
    Tell<ResetUserDataResponse>(ApiSettings::API_RESET_USER_DATA, request, onReset,
                                LoggingError(WithErrorCode(onErrorCallback)), onTimeout);
}

// There is no error parameter, so a failed search is only logged. A caller must not wait for
// onCompleteCallback as a sign that the search has ended.
void TarnAdaptor::SearchUser(std::string keyword, std::string searchField, std::string dataName,
                             int resultLimit, ApiResult<std::vector<UserData>> onCompleteCallback) {
    const SearchUserRequest request(std::move(keyword), std::move(searchField), std::move(dataName),
                                    resultLimit);
    Ask(ApiSettings::API_SEARCH_USER, request, &SearchUserResponse::UserDatas, onCompleteCallback,
        LoggingError());
}

void TarnAdaptor::SendMessage(std::string senderId, std::string receiverIds,
                              MessageType messageType, std::string title, std::string messageBody,
                              ContentType contentType, std::string imageUrl,
                              std::string otherDetails) {
    // The message type is passed as an enum but the content type as its number, since the
    // constructor takes them so. Most of the other arguments are strings, so a changed order would
    // still compile.
    const SendMessageRequest request(std::move(senderId), std::move(receiverIds), messageType,
                                     std::move(title), std::move(messageBody),
                                     static_cast<int>(contentType), std::move(imageUrl),
                                     std::move(otherDetails));
    // The reply is logged and goes no further; the sender gets no sign of success or failure.
    const auto logReply = [](const SendMessageResponse& reply) {
        ApiUtils::Log("Messages result: {}", reply.ToJson());
    };
    Exchange<SendMessageResponse>(ApiSettings::API_SEND_MESSAGE, request, logReply, LoggingError(),
                                  LoggingTimeout());
}

void TarnAdaptor::GetUserMessages(ApiResult<std::vector<Message>> onCompleteCallback,
                                  ApiAction onErrorCallback, ApiAction onTimeout) {
    // WithoutStatus lets a handler without parameters stand in where an error status is delivered,
    // so the caller learns that the call failed but not why.
    Ask(ApiSettings::API_GET_USER_MESSAGE, GetUserMessagesRequest(),
        &GetUserMessagesResponse::Messages, onCompleteCallback, WithoutStatus(onErrorCallback),
        onTimeout);
}

// Sent without handlers, so a caller that shows the new status does so without knowing whether the
// backend took it.
void TarnAdaptor::UpdateUserMessageStatusToServer(std::string msgId, MessageStatus status) {
    Tell<UpdateMessageStatusResponse>(ApiSettings::API_UPDATE_MESSAGE_STATUS,
                                      UpdateMessageStatusRequest(std::move(msgId), status));
}

}  // namespace snug
