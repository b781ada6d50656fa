#include <algorithm>

#include "backend/adaptors/facebook_adaptor.h"
#include "backend/adaptors/google_adaptor.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/message_helper.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/sign_out_mark.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/engine/unsettled_work.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/records/account_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "model/records/clan.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

// Puts the merged rows well ahead of any copy of either account.
constexpr int64_t kMergeVersionLead = 100;
// The game goes on storing rows while a sign-out pushes them, so it may take more than one push.
constexpr int kMostSignOutPushes = 10;
// The id of the account whose deletion was asked for, until the backend has told what it did.
constexpr const char* kUnsettledDeletionKey = "GameEngineUnsettledDeletion";
// The deletion request of a device account that a merge retired, until the backend answers it.
constexpr const char* kUnsettledRetirementKey = "GameEngineUnsettledRetirement";
// Between the questions to a backend that does not answer, in game seconds: the pause doubles
// after each failure, up to the longest.
constexpr float kFirstDeletionQuestionPause = 5;
constexpr float kLongestDeletionQuestionPause = 80;
// Then the player is told that the deletion is not settled yet, and the next login asks again.
constexpr int kDeletionQuestionsBeforeTelling = 5;

}  // namespace

// --- Merging

void TarnEngine::SetProfileToMerge(User selectedUser) {
    ApiUtils::Log("Call SetProfileToMerge");
    sign_out_mark::Clear();
    RuntimeParameters& parameters = RuntimeParameters::GetInstance();
    const UserPointer local = GetUser();
    const auto merged = parameters.GetParam<UserPointer>(ApiSettings::TMP_LOGGED_IN_USER);
    if (!merged) {
        throw std::logic_error("No social login is waiting to be merged");
    }
    if (_isLogin) {
        RetireDeviceAccount(*local, selectedUser.id, merged->id);
    } else {
        _mergeWithoutDeviceSession = merged->id;
    }

    _isReloadRequired = true;
    const int64_t version = std::max(VersionOf(*merged), VersionOf(selectedUser));
    merged->user_datas = std::move(selectedUser.user_datas);
    merged->related_accounts.clear();
    merged->fullname = selectedUser.fullname;
    // The new account's empty photo would erase the kept one at the next push.
    if (!selectedUser.avatar.empty()) {
        merged->avatar = selectedUser.avatar;
    }
    merged->notification_token = local->notification_token;
    if (merged->is_test_user == "false") {
        merged->is_test_user = local->is_test_user;
    }
    merged->SetUserData(VersionRow(version + kMergeVersionLead));

    const std::string token = parameters.GetStringValule(ApiSettings::TMP_SESSION_LOGIN_TOKEN);
    ApiUtils::Log("Token after merge: {}",
                  ApiUtils::Mask(parameters.GetStringValule(ApiSettings::SESSION_LOGIN_TOKEN)));
    ApiUtils::Log("Tmp Token after merge: {}", ApiUtils::Mask(token));
    OpenSession(token, *merged);
    ApiUtils::Log("Game user after completed merging: {}", ApiUtils::MaskJson(merged->ToJson()));
    SetUser(merged, true);

    ApiUtils::Log("Call SetProfileToMerge - OnLoginCompleteCallback");
    OnLoginCompleteCallbackPreProcess(true);
    SendLoginEvent(*merged);
    UpdateUserData(merged->user_datas);
    UpdateUserProfile(*merged);
    ApiUtils::Log("Queue SetProfileToMerge - OnProfileMergeCompleted");
    EnqueueCallbackTask([this] { OnProfileMergeCompleted(); });
}

// Both requests go out under the device account's session. The deletion ends that session, so it
// waits for the clans, however they turn out. It is kept as unsettled work until the backend has
// answered, since the device account would otherwise keep the player's old data.
void TarnEngine::RetireDeviceAccount(const User& device, std::string targetUserId,
                                     std::string mergedUserId) {
    const DeleteUserDataRequest request =
        TarnAdaptor::DeleteUserDataRequestFor(device, std::move(targetUserId));
    unsettled_work::Keep(kUnsettledRetirementKey, request.ToEncryptedJson(SavedRecordKey()));
    const auto onClans = [this, deviceId = device.id,
                          mergedUserId](const std::vector<Clan>& clans) {
        SendRetirement();
        for (const Clan& clan : clans) {
            if (clan.current_user_status == ClanMemberStatus::Approved) {
                RekeyClanChat(clan, deviceId, mergedUserId);
            }
        }
    };
    const auto send = [this] { SendRetirement(); };
    TarnAdaptor::GetMemberClans(onClans, send, send);
}

// The request goes under the session that the answer opened, which is the device account's own.
void TarnEngine::RetireOvertakenDeviceAccount(const LoginResponse& reply) {
    const std::string merged = std::exchange(_mergeWithoutDeviceSession, std::string());
    if (merged.empty() || merged != GetUser()->id || !IsAccount(reply.User) ||
        reply.User->id == merged || reply.Token.empty() ||
        unsettled_work::Find(kUnsettledRetirementKey)) {
        return;
    }
    ApiUtils::Log("Retiring the device account {} that the merge took over", reply.User->id);
    DeleteUserDataRequest request = TarnAdaptor::DeleteUserDataRequestFor(*reply.User, merged);
    request.Token = reply.Token;
    unsettled_work::Keep(kUnsettledRetirementKey, request.ToEncryptedJson(SavedRecordKey()));
    SendRetirement();
}

void TarnEngine::SendRetirement() {
    const std::optional<std::string> kept = unsettled_work::Find(kUnsettledRetirementKey);
    if (!kept || _isSendingRetirement) {
        return;
    }
    const std::optional<DeleteUserDataRequest> request =
        BaseModel::CreatFromEncryptJson<DeleteUserDataRequest>(*kept, SavedRecordKey());
    if (!request) {
        ApiUtils::LogError("The kept retirement of a device account cannot be read");
        unsettled_work::Settle(kUnsettledRetirementKey);
        return;
    }
    _isSendingRetirement = true;
    // A refusal is an answer too: sending it again would be refused again.
    const auto settle = [this] {
        _isSendingRetirement = false;
        unsettled_work::Settle(kUnsettledRetirementKey);
    };
    const auto later = [this] { _isSendingRetirement = false; };
    TarnAdaptor::SendDeleteUserData(*request, settle, settle, later, settle);
}

void TarnEngine::RekeyClanChat(const Clan& clan, std::string oldUserId, std::string newUserId) {
    GetClanChatInfo(clan, [oldUserId, newUserId](const FBMessageGroupInfo& group) {
        UpdateMessageUserId(group, oldUserId, newUserId);
    });
}

void TarnEngine::DeleteUserDataAndCopyLeaderboard(const User& u,
                                                  std::string targetLeaderBoardUserId) {
    TarnAdaptor::DeleteUserData(u, std::move(targetLeaderBoardUserId));
}

// --- Signing out

void TarnEngine::SignOutSocialLogin() {
    const ClientLoginMethod method = GetUser()->AuthenticationMethod();
    ApiUtils::Log("Signout from social login: {}", EnumName(method));
    if (method != ClientLoginMethod::LOGIN_DEVICE_UUID && !_isSigningOut) {
        _isSigningOut = true;
        EnqueueCallbackTask([this] { SignOutSocialProcess(kMostSignOutPushes); });
    }
}

// The local rows are about to go, and an earlier push may have failed, so they are always pushed.
void TarnEngine::SignOutSocialProcess(int pushesLeft) {
    if (!_isLogin || pushesLeft == 0) {
        FailSignOut();
        return;
    }
    if (_hasProfileUpdateNotSent) {
        UpdateUserProfileToServer(GetUser(), false);
    }
    const UserPointer user = GetUser();
    SaveUserDataToServer(user, [this, pushesLeft, pushed = user->Checksum()](bool isStored) {
        if (!isStored) {
            FailSignOut();
        } else if (GetUser()->Checksum() != pushed) {
            SignOutSocialProcess(pushesLeft - 1);
        } else {
            CompleteSignOut();
        }
    });
}

void TarnEngine::CompleteSignOut() {
    _isSigningOut = false;
    SendEventsBeforeLeaving();
    _isLogin = false;
    const ClientLoginMethod method = GetUser()->AuthenticationMethod();
    if (method == ClientLoginMethod::LOGIN_GOOGLE) {
        GoogleAdaptor::DoGoogleLogout(settings.googleWebClientId);
    } else if (method == ClientLoginMethod::LOGIN_FACEBOOK) {
        FacebookAdaptor::DoFacebookLogout();
    }
    InstallBlankUser(DefaultUser());
    OnSocialSignOutComplete();
}

void TarnEngine::FailSignOut() {
    ApiUtils::Log("Still signed in: the backend does not have all the user's data");
    _isSigningOut = false;
    _hasDataUpdateNotSent = true;
    OnSocialSignOutFailed();
}

void TarnEngine::LogoutAndClearMessages() {
    _isLogin = false;
    RuntimeParameters::GetInstance().SetParam(ApiSettings::SESSION_LOGIN_TOKEN, std::string());
    MessageHelper::SaveUserMessages(std::make_shared<std::vector<Message>>());
}

// --- Deleting, and the rest

// The local user stays until the backend confirms, so that a player who is offline or refused
// keeps the account that the backend still has.
void TarnEngine::DeleteUserAccount(const User& selectedUser, ApiAction onDeleted,
                                   ApiAction onFailed) {
    // The deletion asked for earlier is still unsettled, and its record is what settles it.
    if (HasUnsettledDeletion() || _isDeletingAccount) {
        ApiUtils::Log("A deletion of this account is still waiting for the backend's answer");
        SettleDeletion([this, onDeleted] { ForgetDeletedAccount(onDeleted); },
                       [this, onFailed] { KeepUndeletedAccount(onFailed); });
        return;
    }
    if (!_isLogin) {
        RefuseDeletion(onFailed);
        return;
    }
    const auto forget = [this, onDeleted] { ForgetDeletedAccount(onDeleted); };
    const auto keep = [this, onFailed] { KeepUndeletedAccount(onFailed); };
    _isDeletingAccount = true;
    // The backend deletes the session's account, which a merge may have changed since the player
    // was shown the one that they chose.
    const User& deleted = selectedUser.id == GetUser()->id ? selectedUser : *GetUser();
    // Written through before the request goes, since the game may end before its answer comes.
    unsettled_work::Keep(kUnsettledDeletionKey, deleted.id);
    TarnAdaptor::DeleteUserData(deleted, "", forget, keep,
                                [this, forget, keep] { SettleDeletion(forget, keep); });
}

bool TarnEngine::HasUnsettledDeletion() const {
    const std::optional<std::string> id = SaveStore::Get().LoadRaw(kUnsettledDeletionKey);
    return id && *id == GetUser()->id;
}

void TarnEngine::SettleDeletion(ApiAction onGone, ApiAction onKept) {
    _isDeletingAccount = true;
    if (_deletionQuestion) {
        // One question at a time; the one under way ends in the same outcomes.
        return;
    }
    _deletionQuestion = std::make_shared<DeletionQuestion>(
        DeletionQuestion{std::move(onGone), std::move(onKept), kFirstDeletionQuestionPause, 0});
    AskAboutDeletion(_deletionQuestion);
}

// A login by the same identity gives the account back while the backend has it. When it is gone,
// the backend refuses the login, since the local record names the deleted account: that refusal,
// and nothing else, settles the deletion as done.
void TarnEngine::AskAboutDeletion(const std::shared_ptr<DeletionQuestion>& question) {
    if (question != _deletionQuestion) {
        return;
    }
    const UserPointer user = GetUser();
    ApiUtils::Log("Asking the backend whether the account {} is still there", user->id);
    // An error and then a time-out of the same question are one failure.
    const auto isOver = std::make_shared<bool>(false);
    const auto end = [this, question, isOver](bool isGone) {
        if (std::exchange(*isOver, true) || question != _deletionQuestion) {
            return;
        }
        _deletionQuestion.reset();
        CallIfGiven(isGone ? question->onGone : question->onKept);
    };
    const auto askAgain = [this, question, isOver] {
        if (std::exchange(*isOver, true) || question != _deletionQuestion) {
            return;
        }
        if (++question->failures == kDeletionQuestionsBeforeTelling) {
            // The player waits no longer; the deletion stays unsettled, and the next login asks.
            _deletionQuestion.reset();
            OnAccountDeletionUnsettled();
            return;
        }
        const float pause = question->pause;
        question->pause = std::min(pause * 2, kLongestDeletionQuestionPause);
        After(pause, [this, question] { AskAboutDeletion(question); });
    };
    const auto onReply = [this, end, askAgain, id = user->id](const LoginResponse& reply) {
        if (!IsAccount(reply.User)) {
            askAgain();
            return;
        }
        // The backend refuses the login of a deleted account's player, so an account in the reply
        // shows that this one is still there, even when the identity now leads to another.
        if (reply.User->id == id) {
            OpenSession(reply.Token, *reply.User);
            // It is a login like any other, and counted as one.
            SendLoginEvent(*reply.User);
        }
        end(false);
    };
    SendLoginAs(
        *user, onReply, [end] { end(true); }, askAgain);
}

void TarnEngine::ForgetDeletedAccount(ApiAction onDeleted) {
    ApiUtils::Log("The account is deleted");
    DropAccountCopy();
    OnAccountDeleted();
    CallIfGiven(onDeleted);
}

// Another game deleted the account: this copy of its player goes as the deleting game's did.
void TarnEngine::ForgetCopyOfDeletedAccount() {
    if (HasUnsettledDeletion()) {
        ForgetDeletedAccount();
        return;
    }
    ApiUtils::Log("The account of the local player was deleted on another device");
    DropAccountCopy();
    OnAccountDeletedElsewhere();
}

void TarnEngine::DropAccountCopy() {
    _isDeletingAccount = false;
    _deletionQuestion.reset();
    DropQueuedEvents();
    // The session is the deleted account's: nothing more may go out under it.
    _isLogin = false;
    RuntimeParameters::GetInstance().SetParam(ApiSettings::SESSION_LOGIN_TOKEN, std::string());
    _isReloadRequired = true;
    InstallBlankUser(std::make_shared<User>());
    SaveStore::Get().Delete(kUnsettledDeletionKey);
    SaveStore::Get().Flush();
}

void TarnEngine::KeepUndeletedAccount(ApiAction onFailed) {
    ApiUtils::Log("The account stays: the backend has not deleted it");
    _isDeletingAccount = false;
    _deletionQuestion.reset();
    // Rows stored meanwhile were held back.
    _hasDataUpdateNotSent = true;
    SaveStore::Get().Delete(kUnsettledDeletionKey);
    SaveStore::Get().Flush();
    RefuseDeletion(onFailed);
}

void TarnEngine::RefuseDeletion(ApiAction onFailed) {
    OnAccountDeletionFailed();
    CallIfGiven(onFailed);
}

void TarnEngine::InstallBlankUser(const UserPointer& blank) {
    SetUser(blank, true);
    TarnEventHelper::GetInstance().TakeEventCounters(*blank);
    sign_out_mark::Set();
    // What the value profile holds is the old player's, and would be stored with the next rows.
    TarnEventHelper::GetInstance().LoadUserValueProfile();
}

void TarnEngine::ResetUserData(ApiAction onCompleteCallback, ApiCodeError onErrorCallback,
                               ApiAction onTimeout) {
    const auto logInAgain = [this, onCompleteCallback] {
        DoLogin();
        CallIfGiven(onCompleteCallback);
    };
    TarnAdaptor::ResetUserData(logInAgain, std::move(onErrorCallback), std::move(onTimeout));
}

void TarnEngine::SearchUser(std::string keyword, std::string searchField, std::string dataName,
                            ApiResult<std::vector<UserData>> onCompleteCallback, int resultLimit) {
    TarnAdaptor::SearchUser(std::move(keyword), std::move(searchField), std::move(dataName),
                            resultLimit, std::move(onCompleteCallback));
}

void TarnEngine::UnblockUser(ApiAction onSuccessCalback, ApiError onErrorCallback) {
    TarnAdaptor::UnblockUser(std::move(onSuccessCalback), std::move(onErrorCallback));
}

}  // namespace snug
