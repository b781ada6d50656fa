#include "backend/adaptors/facebook_adaptor.h"
#include "backend/adaptors/google_adaptor.h"
#include "backend/api/api_error_code.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/message_helper.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/records/account_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"

namespace snug {
namespace {

RuntimeParameters& Parameters() {
    return RuntimeParameters::GetInstance();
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

void TarnEngine::DoLogin() {
    LogTime("Login started at: ");
    const UserPointer user = GetUser();
    const ClientLoginMethod method = user->AuthenticationMethod();
    // A social login without its identity is refused, or taken for another account.
    if (method == ClientLoginMethod::LOGIN_APPLE && !user->email_token.empty()) {
        LoginToTarnWithSocialId(user->email_token, method, user->email, user->phone);
    } else if (method == ClientLoginMethod::LOGIN_GOOGLE && !user->email.empty() &&
               !user->email_token.empty()) {
        LoginToTarnWithSocialId(user->email_token, method, user->email, user->phone);
    } else if (method == ClientLoginMethod::LOGIN_FACEBOOK && !user->facebook_id.empty()) {
        LoginToTarnWithSocialId(user->facebook_id, method, "", "");
    } else {
        LoginWithDeviceID();
    }
}

// --- By the device's id

void TarnEngine::LoginWithDeviceID() {
    Start(DeviceLoginRoutine());
}

Routine TarnEngine::DeviceLoginRoutine() {
    co_await NextFrame{};
    _isReloadRequired = false;
    TarnAdaptor::LoginWithDeviceID(
        [this](const LoginResponse& reply) { OnCompleteTarnLogin(reply); },
        [this](int status, const LoginResponse* reply) { OnDeviceLoginError(status, reply); },
        [this] { OnDeviceLoginTimeout(); });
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
    SendLoginEvent(server);

    const bool isReset = settings.resetUserDataOnStart;
    if (!isReset && TakeSignOutMark()) {
        OverwriteUserDataOnDataIntegrityFailed(server);
    } else if (server.status == UserStatus::FIRST_LOGIN || (isReset && !settings.TestMode)) {
        CreateNewUser(server);
    } else {
        CreateExistingUser(server);
    }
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
    if (Parameters().GetIntValule(TarnEngineSettings::GAME_ENGINE_IS_SIGN_OUT) != 1) {
        return false;
    }
    ApiUtils::Log("This is signout, so overwrite with data from server");
    Parameters().SetParam(TarnEngineSettings::GAME_ENGINE_IS_SIGN_OUT, 0);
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
    if (status == ApiErrorCode::DataIntegrityFailed && IsAccount(reply->User)) {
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
        OpenSession(reply.Token, server);
        SetUser(std::make_shared<User>(server), true);
        _isReloadRequired = true;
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
    SendLoginEvent(*reply.User);
    LogTime("Login completed at: ");
    OverwriteUserDataOnDataIntegrityFailed(*reply.User);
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

void TarnEngine::CreateNewUser(const User& u) {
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
    TakeAccountFacts(*local, u);
    local->last_run_app_version = u.last_run_app_version;
    const int localVersion = LocalVersion();
    const int serverVersion = VersionOf(u);
    ApiUtils::Log("Local version: {} server version; {}", localVersion, serverVersion);
    if (localVersion < serverVersion) {
        SetUser(std::make_shared<User>(u), true);
        _isReloadRequired = true;
    } else {
        SetUser(local, false);
        SaveUserDataToServer(local);
    }
    if (local->notification_token != u.notification_token) {
        UpdateUserProfile(*local);
    }
}

void TarnEngine::OverwriteUserDataOnDataIntegrityFailed(const User& u) {
    ApiUtils::Log("Overwrite user with data from server due to integrity isue");
    SetUser(std::make_shared<User>(u), true);
    _isReloadRequired = true;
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
