/*
 * Logs the player in, checks the connection and moves application data to and from the backend.
 * The login variants differ in the LoginRequest they fill and meet in SendLogin, which puts in the
 * current player's id, logs the timing and sends through TarnEngine. The connection check also
 * steers the choice of time server, moving to the next one after a failure or a timeout.
 * TarnEngine::instance has to exist and hold a user before a login starts.
 */
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/records/account_records.h"
#include "backend/records/application_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"

namespace snug {
namespace {

// Logs a point in time, not a duration; the reader subtracts. If a device login logs 12.0 at its
// start and 12.8 at its reply, the answer took 0.8 seconds.
void LogTime(std::string_view label, std::string_view step) {
    ApiUtils::Log("[Time Checking]: {} {}: {}", label, step,
                  TarnEngine::instance->SecondsSinceStart());
}

// The reply handler keeps label as a bare pointer and uses it after this function has returned, so
// pass a string literal or other text that lives as long.
void SendLogin(const char* label, const LoginRequest& request, ApiResult<LoginResponse> onComplete,
               ApiReplyError<LoginResponse> onError, ApiAction onTimeout) {
    const auto passReply = [label, onComplete](const LoginResponse& reply) {
        LogTime(label, "get response from server after");
        // User is optional in the reply, so it is tested before ToJson; without one the log shows
        // an empty text. The account's JSON goes through MaskJson before it reaches the log.
        ApiUtils::Log("[Time Checking]: {} user info:  {}", label,
                      reply.User ? ApiUtils::MaskJson(reply.User->ToJson()) : "");
        CallIfGiven(onComplete, reply);
    };
    const auto passError = [onError](int status, const LoginResponse* reply) {
        ApiUtils::Log("Error: {}", status);
        CallIfGiven(onError, status, reply);
    };
    // Whose player the game holds, rather than who logged in last: the backend refuses the copy
    // of a player whose account was deleted.
    LoginRequest sent = request;
    sent.UserId = ApiUtils::EncodeXor(TarnEngine::instance->GetUser()->id);
    TarnEngine::instance->SendApi<LoginResponse>(ApiSettings::API_LOGIN, sent, passReply, passError,
                                                 std::move(onTimeout), false);
}

}  // namespace

void TarnAdaptor::LoginWithDeviceID(ApiResult<LoginResponse> onCompleteCallback,
                                    ApiReplyError<LoginResponse> onError, ApiAction onTimeout) {
    LogTime("LoginWithDeviceID", "started at");
    SendLogin("LoginWithDeviceID", LoginRequest(), onCompleteCallback, onError, onTimeout);
}

void TarnAdaptor::LoginWithSocialId(std::string socialId, ClientLoginMethod loginMethod,
                                    std::string email, const std::string& /*phone*/,
                                    ApiResult<LoginResponse> onCompleteCallback,
                                    ApiReplyError<LoginResponse> onError, ApiAction onTimeout) {
    LogTime(EnumName(loginMethod), "started at");
    LoginRequest request;
    // The enumerator's number as text, which is what setAuthenticationMethod takes: a value of 3
    // would give "3".
    const std::string method = std::to_string(static_cast<int>(loginMethod));
    // Apple and Google send a token with an email, Facebook only an id. For another method the
    // request stays as constructed, so it asks for the device login and socialId is not sent.
    if (loginMethod == ClientLoginMethod::LOGIN_APPLE ||
        loginMethod == ClientLoginMethod::LOGIN_GOOGLE) {
        request.Email = std::move(email);
        request.EmailToken = std::move(socialId);
        request.setAuthenticationMethod(method);
    } else if (loginMethod == ClientLoginMethod::LOGIN_FACEBOOK) {
        request.FacebookId = std::move(socialId);
        request.setAuthenticationMethod(method);
    }
    SendLogin("LoginWithFacebook", request, onCompleteCallback, onError, onTimeout);
}

void TarnAdaptor::GetApplicationDataFromServer(
    ApiResult<std::vector<ApplicationData>> onCompleteCallback, ApiError onError,
    ApiAction onTimeout, bool isQueueTask) {
    // The member pointer picks the list out of the reply as it came, so items that share a name
    // are all still in it.
    Ask(ApiSettings::API_GET_APPLICATION_DATA, GetApplicationDataRequest(),
        &GetApplicationDataResponse::ApplicationDatas, onCompleteCallback, LoggingError(onError),
        onTimeout, isQueueTask);
}

void TarnAdaptor::AdminSaveApplicationDataToServer(std::vector<ApplicationData> applicationDatas,
                                                   std::string_view orvoAdminToken,
                                                   ApiAction successCallback, ApiError onError,
                                                   ApiAction onTimeout) {
    // The request keeps its own string, so the text behind orvoAdminToken need not outlive this
    // call.
    const UpdateApplicationDataRequest request(std::move(applicationDatas), orvoAdminToken);
    Tell<UpdateApplicationDataResponse>(ApiSettings::API_UPDATE_APPLICATION_DATA, request,
                                        successCallback, LoggingError(onError), onTimeout);
}

void TarnAdaptor::CheckConnection(ApiResult<DateTime> onCompleteCallback, ApiAction onErrorCallback,
                                  ApiAction onTimeout) {
    // Shared by a failed call and by a success handler that throws, so that both tell the caller
    // and move on to the next time server.
    const auto fail = [onErrorCallback] {
        CallIfGiven(onErrorCallback);
        TarnEngine::instance->MoveNextTimeServer();
    };
    const auto passTime = [onCompleteCallback, fail](const BaseResponse&) {
        // The time comes from the runtime parameters, not from the reply, which is ignored. It
        // must therefore have been stored under this key by the time the handler runs.
        const DateTime time =
            ApiUtils::StringToTime(RuntimeParameters::GetInstance().GetStringValule(
                ApiSettings::API_SERVER_TIMESTAMP_CHECK));
        // The caller's handler runs inside the try, so a std::exception it throws is logged and
        // then treated like a failed check. A time equal to a default DateTime is not passed on.
        try {
            if (time != DateTime()) {
                CallIfGiven(onCompleteCallback, time);
            }
        } catch (const std::exception& failure) {
            ApiUtils::LogError("CheckConnection: {}", failure.what());
            fail();
        }
    };
    // The server is switched before the caller hears of the timeout, so a new check begun from
    // onTimeout already finds the next one selected.
    const auto timeOut = [onTimeout] {
        TarnEngine::instance->MoveNextTimeServer();
        CallIfGiven(onTimeout);
    };
    Exchange<BaseResponse>(ApiSettings::API_CHECK_CONNECTION, BaseRequest(), passTime,
                           LoggingError(WithoutStatus(fail)), timeOut, false);
}

// No handlers are passed and the reply record has no field of its own, so the caller gets nothing
// back from here.
void TarnAdaptor::GetServerTimestamp() {
    Tell<GetServerTimeResponse>(ApiSettings::API_GET_SERVER_TIMESTAMP, GetServerTimeRequest());
}

}  // namespace snug
