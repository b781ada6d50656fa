#include "backend/adaptors/facebook_adaptor.h"
#include "backend/adaptors/google_adaptor.h"
#include "backend/api/api_error_code.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/message_helper.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/sign_out_mark.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/records/account_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

RuntimeParameters& Parameters() {
    return RuntimeParameters::GetInstance();
}

constexpr const char* kFreshUserDataKey = "GameEngineFreshUserData";

// Whether the record is the one that fell back from that account to the device login.
bool IsCopyOf(const User& local, const User& account) {
    return std::ranges::any_of(local.related_accounts,
                               [&](const UserBrief& related) { return related.id == account.id; });
}

// What the backend alone decides about an account.
void TakeAccountFacts(User& local, const User& server) {
    local.id = server.id;
    local.status = server.status;
    local.is_test_user = server.is_test_user;
    local.country_code = server.country_code;
    local.user_ages = server.user_ages;
}

ApiAction AfterLogging(const char* line, ApiAction action) {
    return [line, action = std::move(action)] {
        ApiUtils::Log("{}", line);
        CallIfGiven(action);
    };
}

}  // namespace

struct TarnEngine::SocialLogin {
    std::string socialId;
    ClientLoginMethod method;
    std::string email;
    std::string phone;
    ApiAction onSuccess;
};

bool TarnEngine::IsAccount(const std::optional<User>& user) {
    return user && !user->id.empty() && user->id != User().id;
}

// A social login without its identity is refused, or taken for another account.
std::optional<TarnEngine::SocialLogin> TarnEngine::StoredSocialLogin(const User& user) {
    using enum ClientLoginMethod;
    const ClientLoginMethod method = user.AuthenticationMethod();
    if (method == LOGIN_APPLE && !user.email_token.empty()) {
        return SocialLogin{user.email_token, method, user.email, user.phone, {}};
    }
    if (method == LOGIN_GOOGLE && !user.email.empty() && !user.email_token.empty()) {
        return SocialLogin{user.email_token, method, user.email, user.phone, {}};
    }
    if (method == LOGIN_FACEBOOK && !user.facebook_id.empty()) {
        return SocialLogin{user.facebook_id, method, "", "", {}};
    }
    return std::nullopt;
}

void TarnEngine::DoLogin() {
    LogTime("Login started at: ");
    const UserPointer user = GetUser();
    // The account may be gone, and a login would make a new one of the old player's house.
    if (HasUnsettledDeletion()) {
        const auto keep = [this] {
            KeepUndeletedAccount();
            DoLogin();
        };
        SettleDeletion([this] { ForgetDeletedAccount(); }, keep);
    } else if (std::optional<SocialLogin> social = StoredSocialLogin(*user)) {
        LoginToTarnWithSocialId(std::move(social->socialId), social->method,
                                std::move(social->email), std::move(social->phone));
    } else {
        if (user->AuthenticationMethod() != ClientLoginMethod::LOGIN_DEVICE_UUID) {
            FallBackToDeviceLogin(user);
        }
        LoginWithDeviceID();
    }
}

// The device account that the login gives holds a copy of the social account's player. The record
// remembers whose, so that signing in to that account again brings the two together.
void TarnEngine::FallBackToDeviceLogin(const UserPointer& user) {
    ApiUtils::Log("The stored {} login lacks its identity: logging in by the device",
                  EnumName(user->AuthenticationMethod()));
    if (IsAccount(*user)) {
        UserBrief social;
        social.id = user->id;
        social.authentication_method = user->authentication_method;
        user->related_accounts = {social};
    }
    user->authentication_method =
        std::to_string(static_cast<int>(ClientLoginMethod::LOGIN_DEVICE_UUID));
    SetUser(user, false);
}

void TarnEngine::SendLoginAs(const User& user, ApiResult<LoginResponse> onReply,
                             ApiAction onDeleted, ApiAction onNoAnswer) {
    const auto onError = [onReply, onDeleted, onNoAnswer](int status, const LoginResponse* reply) {
        if (status == ApiErrorCode::DataIntegrityFailed && reply && IsAccount(reply->User)) {
            onReply(*reply);
        } else if (status == ApiErrorCode::UserNotExist) {
            onDeleted();
        } else {
            onNoAnswer();
        }
    };
    if (std::optional<SocialLogin> social = StoredSocialLogin(user)) {
        TarnAdaptor::LoginWithSocialId(social->socialId, social->method, social->email,
                                       social->phone, onReply, onError, onNoAnswer);
    } else {
        TarnAdaptor::LoginWithDeviceID(onReply, onError, onNoAnswer);
    }
}

// --- By the device's id

void TarnEngine::LoginWithDeviceID() {
    Start(DeviceLoginRoutine());
}

// A social sign-in accepted while a device login was under way, or waiting to be sent again, has
// put the player on the social account. The device login's answer would give the record the
// device account's id under the social login, and a later deletion or login would act on the wrong
// account, so it is not reconciled. It is still sent, and sent again, while a merge waits for the
// device account's session to retire that account with.
bool TarnEngine::IsDeviceLoginOvertaken() {
    if (!StoredSocialLogin(*GetUser())) {
        return false;
    }
    ApiUtils::Log("A social sign-in took the place of the device login");
    return true;
}

Routine TarnEngine::DeviceLoginRoutine() {
    co_await NextFrame{};
    if (IsDeviceLoginOvertaken()) {
        if (_mergeWithoutDeviceSession.empty()) {
            co_return;
        }
    } else {
        _isReloadRequired = false;
    }
    // The sign-in may overtake the login while it is under way, so the answer looks again.
    TarnAdaptor::LoginWithDeviceID(
        [this](const LoginResponse& reply) {
            IsDeviceLoginOvertaken() ? RetireOvertakenDeviceAccount(reply)
                                     : OnCompleteTarnLogin(reply);
        },
        [this](int status, const LoginResponse* reply) {
            if (IsDeviceLoginOvertaken()) {
                return;
            }
            status == ApiErrorCode::UserNotExist ? ForgetCopyOfDeletedAccount()
                                                 : OnDeviceLoginError(status, reply);
        },
        [this] {
            if (IsDeviceLoginOvertaken()) {
                EnqueueCallbackTask([this] { LoginWithDeviceID(); });
            } else {
                OnDeviceLoginTimeout();
            }
        });
    OffWaiting();
}

void TarnEngine::OnCompleteTarnLogin(const LoginResponse& reply) {
    if (!IsAccount(reply.User)) {
        OnDeviceLoginError(static_cast<int>(ApiErrorCode::UserNotExist), nullptr);
        return;
    }
    const User& server = *reply.User;
    LogLoginReply(reply);
    OpenSession(reply.Token, server);

    const bool isReset = settings.resetUserDataOnStart;
    if (!isReset && TakeSignOutMark()) {
        OverwriteUserDataOnDataIntegrityFailed(server);
    } else if (server.status == UserStatus::FIRST_LOGIN || (isReset && !settings.TestMode)) {
        CreateNewUser(server);
    } else {
        CreateExistingUser(server);
    }
    // After the reconciliation, which may take the account's counts in place of the local ones.
    SendLoginEvent(server);
    if (!isReset) {
        ReceiveMessages(reply.UserMessages);
    }
    LogTime("Login completed at: ");
    OnLoginCompleteCallbackPreProcess(true);
}

void TarnEngine::OnDeviceLoginError(int status, const LoginResponse* reply) {
    if (status == kNoUsableReply) {
        OnDeviceLoginTimeout();
        return;
    }
    if (status == ApiErrorCode::DataIntegrityFailed && IsAccount(reply->User)) {
        LogLoginReply(*reply);
        AcceptServerCopy(*reply);
    }
    if (TakeSignOutMark()) {
        OnLoginCompleteCallbackPreProcess(false);
    }
}

void TarnEngine::OnDeviceLoginTimeout() {
    if (TakeSignOutMark()) {
        OnLoginCompleteCallbackPreProcess(false);
        return;
    }
    TimeoutHandler(ApiSettings::API_LOGIN);
    EnqueueCallbackTask([this] { LoginWithDeviceID(); });
}

bool TarnEngine::TakeSignOutMark() {
    if (!sign_out_mark::IsSet()) {
        return false;
    }
    ApiUtils::Log("This is signout, so overwrite with data from server");
    sign_out_mark::Clear();
    _isReloadRequired = true;
    return true;
}

// --- By a social identity

void TarnEngine::GoogleSignInInitialize() {
    ApiUtils::Log("Initialize Google sign-in");
    GoogleAdaptor::Initialize(settings.googleWebClientId);
}

void TarnEngine::LoginToFacebook(ApiAction loginSuccessCallback, ApiAction onErrorCallback,
                                 ApiAction /*onCancelCallback*/) {
    const auto onSignedIn = [this, loginSuccessCallback](auto... identity) {
        ApiUtils::Log("Call back when login facebook successful");
        LoginToTarnWithSocialId(identity..., loginSuccessCallback);
    };
    FacebookAdaptor::DoFacebookLogin(onSignedIn,
                                     AfterLogging("User cancel", std::move(onErrorCallback)));
    OffWaiting();
}

void TarnEngine::LoginWithEmail(ApiAction loginSuccessCallback, ApiAction onErrorCallback,
                                ApiAction onCancelCallback) {
    const auto onSignedIn = [this, loginSuccessCallback](auto... identity) {
        LoginToTarnWithSocialId(identity..., loginSuccessCallback);
    };
    // The login panel can be tapped before the set-up that the start queued has had its turn.
    if (!GoogleAdaptor::IsInitialized()) {
        GoogleSignInInitialize();
    }
    GoogleAdaptor::DoGoogleLogin(
        settings.googleWebClientId, onSignedIn,
        AfterLogging("[LoginWithEmail-Google] Error during sign-in", std::move(onErrorCallback)),
        AfterLogging("[LoginWithEmail-Google] User cancel login", std::move(onCancelCallback)));
    OffWaiting();
}

void TarnEngine::LoginToTarnWithSocialId(std::string socialId, ClientLoginMethod loginMethod,
                                         std::string email, std::string phone,
                                         ApiAction otherClientCallback) {
    ApiUtils::Log("Login method: {}", EnumName(loginMethod));
    Start(SocialLoginRoutine({std::move(socialId), loginMethod, std::move(email), std::move(phone),
                              std::move(otherClientCallback)}));
}

Routine TarnEngine::SocialLoginRoutine(SocialLogin login) {
    co_await NextFrame{};
    // The local player is the one being deleted, whom a merge would move onto the social account.
    if (HasUnsettledDeletion()) {
        ApiUtils::Log("No sign-in while the deletion of the local account is unsettled");
        DoLogin();
        OnSocialLoginFailed();
        co_return;
    }
    _isReloadRequired = false;
    const auto onSuccess = [this, login](const LoginResponse& reply) {
        if (!IsAccount(reply.User)) {
            OnSocialLoginFailed();
            return;
        }
        OnCompleteTarnSocialLogin(reply);
        CallIfGiven(login.onSuccess);
    };
    const auto onTimeout = [this, login] {
        TimeoutHandler(ApiSettings::API_LOGIN);
        OnSocialLoginFailed();
        EnqueueCallbackTask([this, login] {
            LoginToTarnWithSocialId(login.socialId, login.method, login.email, login.phone,
                                    login.onSuccess);
        });
    };
    const auto onError = [this, onTimeout](int status, const LoginResponse* reply) {
        status == kNoUsableReply ? onTimeout() : OnSocialLoginError(status, reply);
    };
    TarnAdaptor::LoginWithSocialId(login.socialId, login.method, login.email, login.phone,
                                   onSuccess, onError, onTimeout);
}

void TarnEngine::OnSocialLoginError(int status, const LoginResponse* reply) {
    if (status == ApiErrorCode::UserNotExist) {
        ForgetCopyOfDeletedAccount();
    } else if (status == ApiErrorCode::DataIntegrityFailed && IsAccount(reply->User)) {
        LogTime("Data Integrity Issue found: ");
        AcceptServerCopy(*reply);
    } else {
        OnSocialLoginFailed();
    }
}

void TarnEngine::OnCompleteTarnSocialLogin(const LoginResponse& reply) {
    const User& server = *reply.User;
    const UserPointer local = GetUser();
    LogLoginReply(reply);
    ApiUtils::Log("Local method: {} server method: {}", EnumName(local->AuthenticationMethod()),
                  EnumName(server.AuthenticationMethod()));
    // The player has chosen how to go on after a sign-out or a deletion.
    sign_out_mark::Clear();

    if (local->authentication_method == server.authentication_method) {
        OpenSession(reply.Token, server);
        ApiUtils::Log("Callback to create existing user");
        CreateExistingUser(server);
        ReceiveMessages(reply.UserMessages);
        LogTime("Login completed at: ");
    } else {
        ApiUtils::Log("Found 2 profiles, callback to ui to merge profile");
        ApiUtils::Log(
            "Token: {}",
            ApiUtils::Mask(Parameters().GetStringValule(ApiSettings::SESSION_LOGIN_TOKEN)));
        ApiUtils::Log("Tmp Token: {}", ApiUtils::Mask(reply.Token));
        Parameters().SetParam(ApiSettings::TMP_SESSION_LOGIN_TOKEN, reply.Token);
        Parameters().SetParam(ApiSettings::TMP_LOGGED_IN_USER, std::make_shared<User>(server));
        if (server.status == UserStatus::FIRST_LOGIN) {
            SetProfileToMerge(*local);
            return;
        }
        if (IsCopyOf(*local, server)) {
            // The device account holds the newer progress of this player, or the older: the merge
            // keeps the newer, and ends the device account.
            SetProfileToMerge(VersionOf(*local) >= VersionOf(server) ? *local : server);
            return;
        }
        OpenSession(reply.Token, server);
        InstallAccountCopy(server);
    }
    OnLoginCompleteCallbackPreProcess(true);
    SendLoginEvent(server);
}

// --- What follows any login

void TarnEngine::LogLoginReply(const LoginResponse& reply) const {
    LogTime("On completed login called at: ");
    ApiUtils::Log("[Time Checking]: Is Test User: {}", reply.User->is_test_user);
}

void TarnEngine::OpenSession(const std::string& token, const User& user) {
    _isLogin = true;
    Parameters().SetParam(ApiSettings::SESSION_LOGIN_TOKEN, token);
    Parameters().SetParam(ApiSettings::LOGGED_IN_USER, std::make_shared<User>(user));
}

void TarnEngine::SendLoginEvent(const User& user) {
    OnEvent(fmt::format("Login_{:03}", user.user_ages), "", std::to_string(user.user_ages),
            EventTargetOption::Tarn);
}

void TarnEngine::AcceptServerCopy(const LoginResponse& reply) {
    OpenSession(reply.Token, *reply.User);
    LogTime("Login completed at: ");
    OverwriteUserDataOnDataIntegrityFailed(*reply.User);
    // After the account's counts have taken the place of the local ones.
    SendLoginEvent(*reply.User);
}

void TarnEngine::ReceiveMessages(std::vector<Message> messages) {
    if (messages.empty()) {
        return;
    }
    MessageHelper::AddNewMessages(messages, [this](const std::string& id, MessageStatus status) {
        UpdateUserMessageStatusToServer(id, status);
    });
    OnHasNewUserMessagesCallback(messages);
}

void TarnEngine::MarkUserDataAsFresh() {
    ApiUtils::Log("The local rows are made anew: the next login takes the account's");
    SaveStore::Get().Save(kFreshUserDataKey, 1);
}

bool TarnEngine::IsUserDataFresh() {
    return SaveStore::Get().Load(kFreshUserDataKey, 0) == 1;
}

void TarnEngine::ClearFreshMark() {
    if (SaveStore::Get().Exists(kFreshUserDataKey)) {
        SaveStore::Get().Delete(kFreshUserDataKey);
    }
}

void TarnEngine::CreateNewUser(const User& u) {
    // The account has no player yet, so the local one is all there is.
    ClearFreshMark();
    const UserPointer local = GetUser();
    TakeAccountFacts(*local, u);
    if (!u.notification_token.empty()) {
        local->notification_token = u.notification_token;
    }
    SetUser(local, false);
    if (local->notification_token != u.notification_token) {
        UpdateUserProfile(*local);
    }
}

void TarnEngine::CreateExistingUser(const User& u) {
    const UserPointer local = GetUser();
    // A house that never logged in counts its changes from nothing: behind the welcome screen of a
    // new install, its "Version" can pass that of any account.
    const bool hasLoggedIn = IsAccount(*local);
    TakeAccountFacts(*local, u);
    local->last_run_app_version = u.last_run_app_version;
    const int localVersion = LocalVersion();
    const int serverVersion = VersionOf(u);
    ApiUtils::Log("Local version: {} server version; {}", localVersion, serverVersion);
    // A house made anew in place of an unreadable one counts no progress either, whatever its
    // "Version": the account's player is the one that the player last had.
    if (localVersion < serverVersion || !hasLoggedIn || IsUserDataFresh()) {
        InstallAccountCopy(u);
    } else {
        SetUser(local, false);
        SaveUserDataToServer(local);
    }
    if (local->notification_token != u.notification_token) {
        UpdateUserProfile(*local);
    }
}

void TarnEngine::InstallAccountCopy(const User& u) {
    ClearFreshMark();
    SetUser(std::make_shared<User>(u), true);
    TarnEventHelper::GetInstance().TakeEventCounters(u);
    _isReloadRequired = true;
}

void TarnEngine::OverwriteUserDataOnDataIntegrityFailed(const User& u) {
    ApiUtils::Log("Overwrite user with data from server due to integrity isue");
    InstallAccountCopy(u);
    UpdateUserProfile(u);
    OnLoginCompleteCallbackPreProcess(true);
}

void TarnEngine::OnLoginCompleteCallbackPreProcess(bool loginCallbackRequired) {
    ApiUtils::Log("OnLoginCompleteCallbackPreProcess");
    if (_isReloadRequired) {
        TarnEventHelper::GetInstance().LoadUserValueProfile();
    }
    if (loginCallbackRequired) {
        OnLoginCompleteCallback();
    }
}

}  // namespace snug
