#pragma once

#include <atomic>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/api/api_call.h"
#include "backend/api/board_key.h"
#include "backend/api/online_cache_counter.h"
#include "model/records/tarn_event_type.h"
#include "model/records/user.h"
#include "platform/core/component.h"
#include "social/tarn_social.h"

namespace snug {

class Picture;
enum class ContentType;
enum class MessageStatus;
enum class MessageType;
enum class SelectBoardOption;
struct ApplicationData;
struct BuildConfigurationInfo;
struct Clan;
struct EngineSettings;
struct HttpReply;
struct HttpRequest;
struct LoginResponse;
struct Message;
struct PushMessage;
struct TarnTaskQueueItem;
struct UserValueProfile;

// Which outside services hear of an analytics event, besides the backend.
enum class EventTargetOption { All, Tarn, Firebase, Facebook, GameAnalytic };

// The backend client. It owns the user record, saves it and pushes it, logs in, and holds the
// application data. One lives for the whole run; the game derives from it and fills in the hooks.
// Main thread only, but where noted. Each topic below has its source file in backend/engine/.
class TarnEngine : public Component, public TarnSocial {
public:
    using LeaderBoardResult = ApiResult<std::vector<LeaderBoardItem>>;

    static inline Ref<TarnEngine> instance;
    // How many engines this run has made, copies included. Every log line carries it.
    static inline std::atomic<int> instanceId = 0;

    // --- Life cycle

    TarnEngine();
    void OnCreated() override;
    void OnStarted() override;
    // Once a second: drains the callback queue, saves the user and pushes what has changed.
    void OnFrame() override;
    void OnFocus(bool hasFocus) override;
    void OnQuit() override;
    void OnRemoved() override;

    bool IsLogin() const { return _isLogin; }
    // Whether the last login replaced the local user by the server's.
    bool IsReloadRequired() const { return _isReloadRequired; }
    double SecondsSinceStart() const;
    void TimeoutHandler(std::string_view apiName);
    void ApiErrorHandler();
    // In test mode, starts over as that identity.
    void Reset(std::string loginId, ClientLoginMethod method);

    EngineSettings& settings;
    // Starts as the setting; the cloud's threads clear it when remote configuration fails.
    std::atomic<bool> useFirebaseApplicationData;
    bool isAppActive = true;

    // --- The callback queue

    // From any thread. The action runs on the main one, after the next tick, one a frame.
    static void EnqueueCallbackTask(ApiAction action);
    static void EnqueueCallbackTask(TarnTaskQueueItem item);

    // --- Transport

    // Ends in exactly one of the callbacks, or in `OnSesstionTokenInvalid`. Nothing is retried.
    template <class T>
    void SendApi(std::string apiName, const BaseRequest& request, ApiResult<T> callback,
                 ApiReplyError<T> errorCallback, ApiAction timeoutCallback, bool isQueueTask) {
        SendApi(request,
                ApiCall::For<T>(std::move(apiName), std::move(callback), std::move(errorCallback),
                                std::move(timeoutCallback), isQueueTask));
    }
    void SendApi(const BaseRequest& request, ApiCall call);
    // Posts the request's upload bytes as a form, logged in or not.
    void UploadFile(const BaseRequest& request, ApiCall call);
    // Uploads a file of the data folder, such as "/photo.png", and logs its address.
    void UploadFile(const std::string& file);

    // Each call counts towards the next send. An unknown key may always be sent.
    bool IsSendable(std::string_view key);
    void ResetSendable(std::string_view key);

    std::map<std::string, OnlineCacheCounter, std::less<>> apiCounter;

    // --- The server's clock

    // The device's time, unless that is more than ten minutes off the last reply's.
    DateTime GetServerTimeStamp();
    DateTime GetServerTimeStampUTC() { return GetServerTimeStamp(); }
    // Gives the time server's time.
    void CheckConnection(ApiResult<DateTime> onCompleteCallback, ApiAction onErrorCallback = {},
                         ApiAction onTimeOutCallback = {});
    // Probes the time servers and keeps the fastest.
    void TestTimerConnection();
    const std::string& GetTimeServerAddress() const;
    void MoveNextTimeServer();

    // --- The user and its rows

    // Never null. Read and write its rows through the engine only: a row that changes, or is added
    // by one of the record's own lookups, fails the checksum and brings the saved user back.
    std::shared_ptr<User> GetUser() const;
    const std::string& GetEncryptKey() const;

    // Each raises the "Version" row by one. The next tick saves; a later one pushes.
    void UpdateUserData(UserData data, bool forceUpdate = false);
    void UpdateUserData(const BaseModel& obj, bool forceUpdate = false);
    // Stores the records as one change: the "Version" row rises once, and the checksum is taken
    // once.
    void UpdateUserData(std::initializer_list<const BaseModel*> records);
    // Writes what has changed to the disk without waiting for the tick.
    void SaveUserNow();
    // The game's rows were made anew in place of ones that it could not read, and are no progress:
    // the next login takes the account's copy over them. The mark outlives a restart.
    void MarkUserDataAsFresh();
    // The game record of that type; none when it was never stored or does not parse.
    template <class T>
    std::optional<T> GetUserData() {
        return BaseModel::CreateFromJSON<T>(LookUpRow(User::TypedRowName(T::kTypeName)));
    }

    // Other users' rows, from the backend. On a failure the callback never runs.
    void GetUserData(std::vector<std::string> userIdList, std::string dataName,
                     ApiResult<std::vector<UserData>> onCompleteCallback);
    void GetUserData(std::string userId, std::string dataName,
                     ApiResult<std::string> onCompleteCallback);
    template <class T>
    void GetUserData(std::vector<std::string> userIdList,
                     ApiResult<std::vector<std::pair<std::string, std::optional<T>>>> onComplete);
    template <class T>
    void GetUserData(std::string userId, ApiResult<std::optional<T>> onCompleteCallback);

    // --- The profile

    // Takes over the name, phone, e-mail, avatar and push token where they are not empty.
    void UpdateUserProfile(const User& user);
    // The callbacks get the picture's address; it is empty when cloud storage failed.
    void UploadAvatar(const Picture& image, ApiResult<std::string> onUploadCompleteCallback = {});
    void UpdateUserAvatar(const Picture& image, const std::string& avatarUrl,
                          const ApiResult<std::string>& otherCallback = {});
    // From the cache, or else downloaded. The callback runs only with a picture.
    // `shape`, if given, makes the picture delivered from the one fetched, off the frames.
    void LoadImage(const std::string& avatarUrl, ApiResult<Picture> onLoadCompleteCallback,
                   std::function<Picture(Picture)> shape = {});
    void LoadAvatar(ApiResult<Picture> onLoadCompleteCallback,
                    std::function<Picture(Picture)> shape = {});

    // --- Login. One that gets no usable reply is sent again, without limit.

    // By the method that the user last logged in with.
    void DoLogin();
    void LoginWithDeviceID();
    void LoginToTarnWithSocialId(std::string socialId, ClientLoginMethod loginMethod,
                                 std::string email, std::string phone,
                                 ApiAction otherClientCallback = {});
    // Facebook does not tell a cancellation from a failure.
    void LoginToFacebook(ApiAction loginSuccessCallback, ApiAction onErrorCallback = {},
                         ApiAction onCancelCallback = {});
    // Google.
    void LoginWithEmail(ApiAction loginSuccessCallback, ApiAction onErrorCallback = {},
                        ApiAction onCancelCallback = {});
    void GoogleSignInInitialize();

    // --- Changing accounts

    // Moves that user's rows onto the new social account that has just logged in.
    void SetProfileToMerge(User selectedUser);
    // Ends in `OnSocialSignOutComplete` once the backend has every row. Otherwise the user stays
    // signed in and `OnSocialSignOutFailed` runs. Does nothing for a device login.
    void SignOutSocialLogin();
    // Ends the session, if one is open, and forgets this device's copy of the inbox.
    void LogoutAndClearMessages();
    // Once the backend confirms, the session ends, the empty user is installed, and
    // `OnAccountDeleted` and `onDeleted` run. When the backend refuses, and at once when not
    // logged in, nothing changes, and `OnAccountDeletionFailed` and `onFailed` run. When the answer
    // is lost, the backend is asked what it did, again and again, and once it tells, one of the
    // two follows; should the game end first, the next start asks instead of logging in.
    void DeleteUserAccount(const User& selectedUser, ApiAction onDeleted = {},
                           ApiAction onFailed = {});
    void ResetUserData(ApiAction onCompleteCallback, ApiCodeError onErrorCallback = {},
                       ApiAction onTimeout = {});
    void SearchUser(std::string keyword, std::string searchField, std::string dataName,
                    ApiResult<std::vector<UserData>> onCompleteCallback, int resultLimit);
    template <class T>
    void SearchUser(std::string keyword, std::string searchField,
                    ApiResult<std::vector<UserData>> onCompleteCallback, int resultLimit) {
        SearchUser(std::move(keyword), std::move(searchField), User::TypedRowName(T::kTypeName),
                   std::move(onCompleteCallback), resultLimit);
    }
    void UnblockUser(ApiAction onSuccessCalback, ApiError onErrorCallback = {});

    // --- Application data. An empty type matches any; the first match wins.

    void GetApplicationData();
    // The action is queued after every later load, local or from the server.
    void AddApplicationDataReload(ApiAction action);
    bool IsApplicationDataLoaded() const { return _isApplicationDataLoaded; }
    // Whether the server's data has been merged and saved in this run.
    bool IsFirebaseApplicationDataLoaded() const { return _isFirebaseApplicationDataLoaded; }
    // The game configuration holder as it was built, read from its file at each call: the client
    // keeps none of it, as the tables' holder is read from it once and kept.
    std::optional<std::string> GameConfigText() const;

    // Falls back on the text resource "Data/" + attributeName.
    std::string GetApplicationDataItem(std::string_view attributeName,
                                       std::string_view attributeType = "") const;
    // 0 when it is absent or no integer.
    int GetApplicationDataItemInt(std::string_view attributeName,
                                  std::string_view attributeType = "") const;
    template <class T>
    std::optional<T> GetApplicationDataItem(std::string_view attributeName,
                                            std::string_view attributeType = "") const {
        return BaseModel::CreateFromJSON<T>(RecordItemText(attributeName, attributeType));
    }
    template <class T>
    std::vector<T> GetApplicationDataByType(std::string_view attributeType) const;

    void LoadApplicationDataFromServerDuringStart();
    void LoadApplicationDataFromServer(bool isQueueTask);
    Routine LoadApplicationDataFromServerRoutine(bool isQueueTask);
    void AdminSaveApplicationDataToServer(std::vector<ApplicationData> applicationDatas,
                                          std::string_view orvoAdminToken,
                                          ApiAction successCallback);

    // --- Analytics

    void OnEvent(TarnEventType type, const std::string& eventDetail = "");
    void OnEvent(TarnEventType type, const std::string& eventDetail, int eventValue);
    void OnEvent(TarnEventType type, const std::string& eventDetail, const std::string& eventValue,
                 EventTargetOption sendOption);
    void OnEvent(const std::string& type, const std::string& eventDetail,
                 const std::string& eventValue, EventTargetOption sendOption);
    // Only caches and counts the event; the record is not kept.
    void OnEvent(TarnEventType type, const BaseModel& obj);
    void SendUserEventsToTarn();
    void ClearCachedEvent(int numberOfEvents);
    // Keeps the record in the log of its type, and sends that log at every fourth.
    void LogAction(const BaseModel& actionData);
    // Null until the user is loaded.
    std::shared_ptr<UserValueProfile> GetUserValueProfile() const;

    // --- Inbox and push messages

    void SendMessage(std::string receiverIds, MessageType messageType, std::string title,
                     std::string messageBody, ContentType contentType, std::string imageUrl,
                     std::string other_details);
    void SendMessage(const Message& message);
    void UpdateUserMessageStatusToServer(const std::string& msgId, MessageStatus status);
    void UpdateMessageStatus(const std::string& msgId, MessageStatus status);
    void GetUserMessagesFromTarn(ApiResult<std::vector<Message>> onCompleteCallback,
                                 ApiAction onErrorCallback = {}, ApiAction onTimeout = {});
    // From any thread.
    void SetupFirebaseMessaging();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);

    // --- Leaderboards and other players. Before login each ends at once in its error callback.

    // The score is kept until its board has it, and sent again once the backend is back
    // (social/score_outbox.h).
    void SetLeaderBoardScore(std::string userId, const BoardKey& board, int score,
                             ApiResult<int> onCompleteCallback = {}, ApiAction onErrorCallback = {},
                             ApiAction onTimeout = {});
    void AddLeaderBoardScore(std::string userId, const BoardKey& board, int delta,
                             ApiResult<int> onCompleteCallback, ApiAction onErrorCallback = {},
                             ApiAction onTimeout = {});
    static void AddLeaderBoardInTarn(std::string userId, const EventObject& eventObject, int delta,
                                     ApiResult<int> onCompleteCallback,
                                     ApiAction onErrorCallback = {}, ApiAction onTimeout = {});

    // The request's header says who asks, so `userId` is not sent.
    void GetTopLeaderBoards(const std::string& userId, std::string boardName, SortType sortMethod,
                            int limit, LeaderBoardResult onSuccessCallback,
                            ApiAction onErrorCallback = {}, ApiAction onTimeoutCallback = {});
    void GetTopLeaderBoards(const EventObject& eventObject, SortType sortMethod, int limit,
                            LeaderBoardResult onSuccessCallback, ApiAction onErrorCallback = {},
                            ApiAction onTimeoutCallback = {});
    void GetNearByLeaderBoards(const std::string& userId, std::string boardName,
                               SortType sortMethod, int limit, LeaderBoardResult onSuccessCallback,
                               ApiAction onErrorCallback = {}, ApiAction onTimeoutCallback = {});
    void GetNearByLeaderBoards(const EventObject& eventObject, SortType sortMethod, int limit,
                               LeaderBoardResult onSuccessCallback, ApiAction onErrorCallback = {},
                               ApiAction onTimeoutCallback = {});

    // From here on the time-out callback comes before the error callback.
    void GetLeaderBoardFromTarnServer(const BoardKey& board, SelectBoardOption selectOption,
                                      LeaderBoardResult onCompleteCallback, SortType sortMethod,
                                      int topLimit, int nearByLimit,
                                      ApiAction onTimeoutCallback = {},
                                      ApiAction onErrorCallback = {});
    // The board of one of a record's fields, or of one element of it.
    void GetLeaderBoardFromObject(const BaseModel& t, std::string_view fieldName,
                                  LeaderBoardResult onCompleteCallback, int index = -1);
    void GetLeaderBoardFromTarnServerByUser(std::string leaderboardUserId,
                                            ApiResult<std::vector<UserData>> onCompleteCallback);
    void GetLeaderBoardByZone(std::vector<std::string> referenceDataNames, std::string userDataName,
                              int eventId, GameEventType eventType, std::string clanId,
                              int runningNumber, int limit, LeaderBoardResult onCompleteCallback,
                              ApiAction onTimeout = {}, ApiAction onErrorCallback = {});
    // That user with their rows; the backend chooses one when `friendId` is empty.
    void GetRandomFriend(ApiResult<User> getRandomFriendCallback, std::string friendId = "",
                         ApiAction onTimeoutCallback = {}, ApiAction onError = {});

protected:
    // --- Hooks for the game

    // During start-up, before anything is loaded.
    virtual void Load() {}
    virtual void OnLoginCompleteCallback() {}
    virtual void OnSesstionTokenInvalid() {}
    virtual void OnSesstionTimeOut() {}
    virtual void OnDifferentProfileExist(const User& /*localUser*/, const User& /*serverUser*/) {}
    virtual void OnLocalUserLoadComplete() {}
    virtual void OnProfileMergeCompleted() {}
    virtual void OnApplicationDataFailed() {}
    // A social login did not go through.
    virtual void OnSocialLoginFailed() {}
    virtual void OnSocialSignOutComplete() {}
    // The backend did not take the last rows, so the player is still signed in.
    virtual void OnSocialSignOutFailed() {}
    // The account is gone from the backend, and the empty user is installed.
    virtual void OnAccountDeleted() {}
    // The local player's account was deleted by another game: the backend refused their login,
    // and the empty user is installed.
    virtual void OnAccountDeletedElsewhere() {}
    // The backend still has the account, and so does the player.
    virtual void OnAccountDeletionFailed() {}
    // The backend has not said what it did with a deletion, and the player waits no longer. The
    // rows are held back, and the next login asks again.
    virtual void OnAccountDeletionUnsettled() {}
    // Messages that this device knows already carry their local status.
    virtual void OnHasNewUserMessagesCallback(const std::vector<Message>& /*newMessages*/) {}
    virtual void OnNewFirebaseMessageCallback(const PushMessage& /*message*/) {}
    // A login is under way, so the waiting screen can go.
    virtual void OffWaiting() {}

private:
    using ItemList = std::vector<ApplicationData>;
    using UserPointer = std::shared_ptr<User>;

    // Life cycle.
    void LoadEngineCache();
    void Tick();
    Routine ProcessCallbackQueue();
    // Logs the text, followed by the seconds since the start.
    void LogTime(std::string_view text) const;
    ApiAction TimeoutOf(std::string_view apiName);

    // Transport.
    void InitApiCache();
    std::string OperationUrl(std::string_view apiName) const;
    Routine WaitForReceiveInfo(ApiCall call, HttpRequest request);
    void Dispatch(const ApiCall& call, std::string_view text);
    static void LogTransportFailure(std::string_view what, std::string_view url,
                                    const HttpReply& reply);

    // The server's clock.
    Routine ProbeTimeServer(size_t addressIndex);

    // The saved user. With `dueToIntegrityCheck` a user is taken without the checksum test.
    void InitDefaultUser();
    void ReloadUserFromFile();
    UserPointer DefaultUser() const;
    UserPointer ReadSavedUser() const;
    void SetUser(const UserPointer& u, bool dueToIntegrityCheck);
    void SaveUserDataToCache(const User& u, bool dueToIntegrityCheck);
    static bool HasAcceptedChecksum(const User& u);
    static void AcceptChecksum(const User& u);
    void RecoverSavedUser();

    // Rows and profile.
    std::string LookUpRow(std::string_view name, std::string_view valueIfMissing = "");
    int LocalVersion();
    static int VersionOf(const User& user);
    static UserData VersionRow(int64_t version);
    void UpdateUserData(std::vector<UserData> userDatas);
    void BackgroundEnrichData(std::vector<UserData> userDatas);
    // `onDone` is told, without queueing, whether the backend has the rows.
    void SaveUserDataToServer(const UserPointer& u, ApiResult<bool> onDone = {});
    void PushRows(const User& u, ApiResult<bool> onDone);
    void UpdateUserProfileToServer(UserPointer u, bool dueToIntegrityCheck);
    void OnPushRefused(int status, const std::optional<User>& serverUser);

    // Login.
    struct SocialLogin;
    // Whether a reply holds a user that the backend has given an id.
    static bool IsAccount(const std::optional<User>& user);
    // The social login that the user's record names, when it has the identity for it.
    static std::optional<SocialLogin> StoredSocialLogin(const User& user);
    // The record says so from now on, so that the player is offered the social sign-in again.
    void FallBackToDeviceLogin(const UserPointer& user);
    // By the identity of the record, with no reconciliation: for asking whether an account is
    // there. `onReply` gets the reply of a status 0 or 50, `onDeleted` runs when the backend
    // refuses it as the login of a deleted account's player, `onNoAnswer` on anything else.
    static void SendLoginAs(const User& user, ApiResult<LoginResponse> onReply, ApiAction onDeleted,
                            ApiAction onNoAnswer);
    Routine DeviceLoginRoutine();
    bool IsDeviceLoginOvertaken();
    Routine SocialLoginRoutine(SocialLogin login);
    void OnCompleteTarnLogin(const LoginResponse& reply);
    void OnCompleteTarnSocialLogin(const LoginResponse& reply);
    void OnDeviceLoginError(int status, const LoginResponse* reply);
    void OnDeviceLoginTimeout();
    void OnSocialLoginError(int status, const LoginResponse* reply);
    void AcceptServerCopy(const LoginResponse& reply);
    // The record of another account, or of this one as the backend has it, takes the place of the
    // local one; its event counters come with it.
    void InstallAccountCopy(const User& u);
    static bool IsUserDataFresh();
    static void ClearFreshMark();
    bool TakeSignOutMark();
    void LogLoginReply(const LoginResponse& reply) const;
    void OpenSession(const std::string& token, const User& user);
    void SendLoginEvent(const User& user);
    void ReceiveMessages(std::vector<Message> messages);
    void CreateNewUser(const User& u);
    void CreateExistingUser(const User& u);
    void OverwriteUserDataOnDataIntegrityFailed(const User& u);
    void OnLoginCompleteCallbackPreProcess(bool loginCallbackRequired);

    // Changing accounts.
    void SignOutSocialProcess(int pushesLeft);
    void CompleteSignOut();
    void FailSignOut();
    // After a sign-out or a deletion; the next device login takes the server's copy.
    void InstallBlankUser(const UserPointer& blank);
    // Whether a deletion asked for in an earlier run was never settled.
    bool HasUnsettledDeletion() const;
    // Logs in as the user of the local record, to learn whether the backend still has it. One
    // question at a time, each pause longer than the last, until the player is told.
    void SettleDeletion(ApiAction onGone, ApiAction onKept);
    struct DeletionQuestion {
        ApiAction onGone;
        ApiAction onKept;
        float pause;
        int failures;
    };
    void AskAboutDeletion(const std::shared_ptr<DeletionQuestion>& question);
    void ForgetDeletedAccount(ApiAction onDeleted = {});
    void ForgetCopyOfDeletedAccount();
    void DropAccountCopy();
    void KeepUndeletedAccount(ApiAction onFailed = {});
    void RefuseDeletion(ApiAction onFailed);
    void DeleteUserDataAndCopyLeaderboard(const User& u, std::string targetLeaderBoardUserId);
    void RetireDeviceAccount(const User& device, std::string targetUserId,
                             std::string mergedUserId);
    // Sends the kept retirement of a device account, if there is one and it is not under way.
    void SendRetirement();
    // A merge made before the device account's login was answered retires that account once its
    // session comes, in the login's late answer.
    void RetireOvertakenDeviceAccount(const LoginResponse& reply);
    // The key of what is saved enciphered, the user and the unsettled work.
    std::string SavedRecordKey() const;
    void RekeyClanChat(const Clan& clan, std::string oldUserId, std::string newUserId);

    // Application data.
    static std::shared_ptr<ItemList> Items();
    void SetItems(ItemList items);
    static const ApplicationData* FindItem(std::string_view name, std::string_view type);
    static std::string_view RecordItemText(std::string_view name, std::string_view type);
    static std::vector<std::string_view> ItemTextsOfType(std::string_view type);
    void LoadApplicationDataFromResources();
    // Whether `text` is at least as new as the build's holder, which it is when there is none.
    static bool IsServerConfigNewer(std::string_view text, const std::optional<std::string>& build);
    // Puts the build's holder in the place of an older `text`.
    void KeepNewerConfiguration(std::string& text, std::string_view logPrefix) const;
    void TriggerApplicationDataReload();
    void RefereshEventCacheCounter();
    void MergeApplicationDataFromServer(ItemList serverList);
    static std::string GetServerApplicationDataHash(const ItemList& serverList);
    Routine DownloadBuildConfiguration(BuildConfigurationInfo buildConfig);
    Routine DownloadFromWeb(std::string url, std::optional<std::string>& text);
    void InstallBuildConfiguration(std::string text, int64_t expectedChecksum);
    void FinishApplicationDataLoad();

    // Analytics.
    void SendActionLogs(const std::string& loggerId);
    // What is queued for the account that is being left goes now, under its session, or never.
    void SendEventsBeforeLeaving();
    void DropQueuedEvents();

    bool _isLogin = false;
    bool _isReloadRequired = false;
    bool _isSigningOut = false;
    // The rows are not pushed meanwhile: the account may be gone before they arrive.
    bool _isDeletingAccount = false;
    // The question whether a deleted account is still there, while one is under way.
    std::shared_ptr<DeletionQuestion> _deletionQuestion;
    bool _isSendingRetirement = false;
    // The social account of a merge that had no session of the device account to retire it with.
    std::string _mergeWithoutDeviceSession;
    DateTime _startTime = Clock::Now();

    float _callbackQueueDeltaTime = 0;
    bool _isCallbackQueueProcessing = false;
    bool _isPollingAllowed = true;

    bool _hasDataUpdateNotSaved = false;
    bool _hasDataUpdateNotSent = false;
    bool _hasProfileUpdateNotSent = false;
    // Ticks towards the next push of the rows, and of the profile.
    int _updateUserDataRoundSkip = 0;
    int _updatedProfileRoundSkip = 0;

    std::vector<std::string> _timeServerAddresses;
    size_t _currentTimeServerId = 0;
    double _minTimeServerDuration;
    DateTime _lastTimeStampUpdate = Clock::Now();

    std::vector<ApiAction> _onApplicationDataReloadActions;
    std::string _serverApplicationDataHash;
    bool _isApplicationDataLoaded = false;
    bool _isLoadApplicationDataFromServerInProgress = false;
    bool _hasApplicationDataDownloading = false;
    bool _isFirebaseApplicationDataLoaded = false;

    DateTime _lastEventSent = Clock::Now();
    // How many events have left the cache in this run: where its head is among all events.
    int64_t _clearedEventCount = 0;
    std::atomic<bool> _hasMessagingInitialized = false;
};

template <class T>
void TarnEngine::GetUserData(
    std::vector<std::string> userIdList,
    ApiResult<std::vector<std::pair<std::string, std::optional<T>>>> onComplete) {
    const auto parse = [onComplete](const std::vector<UserData>& rows) {
        std::vector<std::pair<std::string, std::optional<T>>> records;
        for (const UserData& row : rows) {
            records.emplace_back(row.user_id, row.Parse<T>());
        }
        CallIfGiven(onComplete, records);
    };
    GetUserData(std::move(userIdList), User::TypedRowName(T::kTypeName), parse);
}

template <class T>
void TarnEngine::GetUserData(std::string userId, ApiResult<std::optional<T>> onCompleteCallback) {
    const auto parse = [onCompleteCallback](const std::string& value) {
        CallIfGiven(onCompleteCallback, BaseModel::CreateFromJSON<T>(value));
    };
    GetUserData(std::move(userId), User::TypedRowName(T::kTypeName), parse);
}

template <class T>
std::vector<T> TarnEngine::GetApplicationDataByType(std::string_view attributeType) const {
    std::vector<T> records;
    for (const std::string_view text : ItemTextsOfType(attributeType)) {
        if (std::optional<T> record = BaseModel::CreateFromJSON<T>(text)) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

}  // namespace snug
