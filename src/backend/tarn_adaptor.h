#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/api/api_callbacks.h"
#include "backend/api/board_key.h"
#include "social/operations/social_operations.h"

namespace snug {

struct DeleteUserDataRequest;

class Picture;
enum class ClientLoginMethod;
enum class ContentType;
enum class MessageStatus;
enum class MessageType;
enum class SelectBoardOption;
struct ApplicationData;
struct EventHistory;
struct LoginResponse;
struct Message;
struct ObjectStatPoint;
struct PlayerMatch;
struct SearchData;
struct TarnEvent;
struct User;
struct UserData;
struct UserStatPoint;

// The backend's API, one function to an operation. Each builds its request, sends it through the
// engine, and hands on the part of the reply that its caller needs. Sources are in backend/facade/.
class TarnAdaptor : public SocialOperations {
public:
    // --- Session, application data and clock. Logins and the check are not queued.

    static void LoginWithDeviceID(ApiResult<LoginResponse> onCompleteCallback,
                                  ApiReplyError<LoginResponse> onError = {},
                                  ApiAction onTimeout = {});
    // Any method but Facebook, Google and Apple is a device login.
    static void LoginWithSocialId(std::string socialId, ClientLoginMethod loginMethod,
                                  std::string email, const std::string& phone,
                                  ApiResult<LoginResponse> onCompleteCallback,
                                  ApiReplyError<LoginResponse> onError = {},
                                  ApiAction onTimeout = {});
    static void GetApplicationDataFromServer(
        ApiResult<std::vector<ApplicationData>> onCompleteCallback, ApiError onError,
        ApiAction onTimeout, bool isQueueTask);
    static void AdminSaveApplicationDataToServer(std::vector<ApplicationData> applicationDatas,
                                                 std::string_view orvoAdminToken,
                                                 ApiAction successCallback, ApiError onError = {},
                                                 ApiAction onTimeout = {});
    // A failure moves on to the next time server. A reply without a time calls nothing.
    static void CheckConnection(ApiResult<DateTime> onCompleteCallback,
                                ApiAction onErrorCallback = {}, ApiAction onTimeout = {});
    // Sent for the time that the transport keeps of every reply.
    static void GetServerTimestamp();

    // --- Users and their data

    // Gives the stored file's address.
    static void UploadBytes(std::string bytes, ApiResult<std::string> onUploaded,
                            ApiError onError = {}, ApiAction onTimeout = {});
    // The same, and the picture becomes the user's avatar.
    static void UploadImage(const Picture& image, ApiResult<std::string> onUploadCompleteCallback,
                            ApiError onError = {}, ApiAction onTimeout = {});
    static void GetUserByUserData(std::vector<SearchData> searchDatas,
                                  ApiResult<std::vector<User>> onCompleteCallback,
                                  ApiError onError = {}, ApiAction onTimeout = {});
    static void GetUserBySocialId(std::string socialId,
                                  ApiResult<std::vector<User>> onCompleteCallback,
                                  ApiError onError = {}, ApiAction onTimeout = {});
    // A time-out is only logged.
    static void GetUserDataByIds(std::vector<std::string> userIdList, std::string dataName,
                                 ApiResult<std::vector<UserData>> onCompleteCallback,
                                 ApiError onError = {}, ApiAction onTimeout = {});
    static void GetRandomFriend(ApiResult<User> getRandomFriendCallback, std::string friendId,
                                ApiAction onTimeout = {}, ApiAction onErrorCallback = {});
    static void UnblockUser(ApiAction onSuccessCallback, ApiError onErrorCallback = {});
    // The target is the account that takes over; it is empty for a plain deletion. Ends in one of
    // the three actions: `onRefused` when the backend says that it did not delete, `onUnanswered`
    // when nothing says what it did (a time-out, a reply that cannot be read, a lapsed session).
    static void DeleteUserData(const User& user, std::string targetUserId, ApiAction onDeleted = {},
                               ApiAction onRefused = {}, ApiAction onUnanswered = {});
    // The same under the present session, to be sent later by the action that it returns.
    static ApiAction PrepareDeleteUserData(const User& user, std::string targetUserId,
                                           ApiAction onDeleted = {}, ApiAction onRefused = {},
                                           ApiAction onUnanswered = {});
    // A deletion's request, under the present session, to be kept and sent later.
    static DeleteUserDataRequest DeleteUserDataRequestFor(const User& user,
                                                          std::string targetUserId);
    // As DeleteUserData, and `onLapsed` when the request's session has ended, as the deletion of
    // its account ends it.
    static void SendDeleteUserData(const DeleteUserDataRequest& request, ApiAction onDeleted,
                                   ApiAction onRefused, ApiAction onUnanswered, ApiAction onLapsed);
    static void ResetUserData(ApiAction onCompleteCallback, ApiCodeError onErrorCallback = {},
                              ApiAction onTimeout = {});
    static void SearchUser(std::string keyword, std::string searchField, std::string dataName,
                           int resultLimit, ApiResult<std::vector<UserData>> onCompleteCallback);

    // --- The inbox

    static void SendMessage(std::string senderId, std::string receiverIds, MessageType messageType,
                            std::string title, std::string messageBody, ContentType contentType,
                            std::string imageUrl, std::string otherDetails);
    static void GetUserMessages(ApiResult<std::vector<Message>> onCompleteCallback,
                                ApiAction onErrorCallback = {}, ApiAction onTimeout = {});
    static void UpdateUserMessageStatusToServer(std::string msgId, MessageStatus status);

    // --- Leaderboards

    // Replaces the score, and gives back the one that was sent.
    static void UpdateLeaderBoardInTarn(std::string userId, const BoardKey& board, int score,
                                        ApiResult<int> onCompleteCallback = {},
                                        ApiError onError = {}, ApiAction onTimeout = {});
    // Adds to the score, and gives the sum.
    static void AddLeaderBoardInTarn(std::string userId, const BoardKey& board, int score,
                                     ApiResult<int> onCompleteCallback,
                                     ApiAction onErrorCallback = {}, ApiAction onTimeout = {});
    static void CopyLeaderBoardForUser(std::string userId, std::vector<UserData> scores);
    static void GetLeaderBoardFromTarnServer(
        const BoardKey& board, SelectBoardOption selectOption,
        ApiResult<std::vector<LeaderBoardItem>> onCompleteCallback, SortType sortMethod,
        int topLimit, int nearByLimit, ApiAction onTimeout = {}, ApiAction onErrorCallback = {});
    static void GetLeaderBoardByUser(std::string leaderboardUserId,
                                     ApiResult<std::vector<UserData>> onSuccessCallback,
                                     ApiError onErrorCallback = {});
    static void GetLeaderBoardByZone(std::vector<std::string> referenceEventNames,
                                     std::string userEventName, int eventId,
                                     GameEventType eventType, std::string clanId, int runningNumber,
                                     int limit,
                                     ApiResult<std::vector<LeaderBoardItem>> onCompleteCallback,
                                     ApiAction onTimeout = {}, ApiAction onErrorCallback = {});

    // --- Analytics events, statistics and histories

    static void SendUserEventList(std::vector<TarnEvent> cachedEvent, ApiAction onSendComplete,
                                  ApiError onError = {}, ApiAction onTimeout = {});
    // The event's value is not sent.
    static void SendUserEvent(const TarnEvent& t, ApiAction onSendComplete, ApiError onError = {},
                              ApiAction onTimeout = {});
    static void AddUserStatPoint(std::string userId, std::vector<UserStatPoint> userStatDeltas,
                                 ApiResult<std::vector<UserStatPoint>> onCompleteCallback,
                                 ApiError onError = {}, ApiAction onTimeout = {});
    static void GetUserStatPoint(std::string userId,
                                 ApiResult<std::vector<UserStatPoint>> onCompleteCallback,
                                 ApiCodeError onError = {}, ApiAction onTimeout = {});
    static void AddServerObjectStatPoint(std::vector<ObjectStatPoint> listOfDetla,
                                         ApiResult<std::vector<ObjectStatPoint>> onCompleteCallback,
                                         ApiCodeError onErrorCallback = {},
                                         ApiAction onTimeout = {});
    static void GetServerObjectStatPoint(std::vector<ObjectStatPoint> listOfDetla,
                                         ApiResult<std::vector<ObjectStatPoint>> onCompleteCallback,
                                         ApiCodeError onErrorCallback = {},
                                         ApiAction onTimeout = {});
    static void AddGameUserEventHistory(std::vector<std::string> userIds,
                                        const EventHistory& eventHistory, int maxHistoryRecords,
                                        ApiAction onCompleteCallback = {},
                                        ApiAction onErrorCallback = {}, ApiAction onTimeout = {});
    static void GetGameUserEventHistory(std::string eventName, int limit,
                                        ApiResult<std::vector<EventHistory>> onCompleteCallback,
                                        ApiAction onErrorCallback = {}, ApiAction onTimeout = {});
    // Adds the match to each of its players' histories, under the season's id.
    static void SaveMatchInfo(std::string seasonId, const PlayerMatch& match,
                              int maxHistoryRecords);
};

}  // namespace snug
