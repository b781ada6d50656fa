#include <algorithm>
#include <array>

#include "backend/api/api_error_code.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/tarn_engine.h"
#include "platform/io/device.h"
#include "platform/io/http.h"

namespace snug {
namespace {

constexpr int kCharacterDataSendsSkipped = 10;
constexpr float kLongestTimeOut = 24 * 60 * 60;

constexpr std::array<std::string_view, 5> kAllowedBeforeLogin = {
    ApiSettings::API_LOGIN, ApiSettings::API_CHECK_CONNECTION,
    ApiSettings::API_GET_APPLICATION_DATA, ApiSettings::API_SEND_USER_EVENT,
    ApiSettings::API_SEND_USER_EVENT_LIST};

bool IsForTimeServer(std::string_view apiName) {
    return apiName == ApiSettings::API_CHECK_CONNECTION ||
           apiName == ApiSettings::API_GET_SERVER_TIMESTAMP;
}

void SetServerTime(DateTime time) {
    RuntimeParameters::GetInstance().SetParam(ApiSettings::API_SERVER_TIMESTAMP, time);
}

void KeepCacheAndTime(const ReplyEnvelope& reply) {
    RuntimeParameters& parameters = RuntimeParameters::GetInstance();
    parameters.SetParam(ApiSettings::API_CACHE, std::make_shared<ApiCache>(reply.cache));
    parameters.SetParam(ApiSettings::API_SERVER_TIMESTAMP_CHECK, reply.timestamp.value_or(""));
    SetServerTime(reply.timestamp ? ApiUtils::StringToTime(*reply.timestamp) : Clock::Now());
}

void Deliver(const ApiCall& call, ApiAction outcome) {
    if (call.isQueueTask) {
        TarnEngine::EnqueueCallbackTask(std::move(outcome));
    } else {
        outcome();
    }
}

void DeliverNoUsableReply(const ApiCall& call) {
    Deliver(call, [call] { call.errorCallback(kNoUsableReply, nullptr); });
}

// A member of the wrong kind spoils the whole reply: half a user must never replace a whole one.
bool Read(ReplyEnvelope& reply, std::string_view text) {
    const std::optional<Json> json = Json::Parse(text);
    return json && json->IsObject() && reply.ReadJson(*json);
}

}  // namespace

void TarnEngine::InitApiCache() {
    apiCounter.try_emplace(ApiSettings::kUserDataThrottle, 0, 0);
    apiCounter.try_emplace(ApiSettings::kCharacterDataThrottle, 0, kCharacterDataSendsSkipped);
    apiCounter.try_emplace(ApiSettings::kEventListThrottle, 0, 0);
}

bool TarnEngine::IsSendable(std::string_view key) {
    const auto found = apiCounter.find(key);
    return found == apiCounter.end() || found->second.IsMax();
}

void TarnEngine::ResetSendable(std::string_view key) {
    if (const auto found = apiCounter.find(key); found != apiCounter.end()) {
        found->second.ResetCounter();
    }
}

std::string TarnEngine::OperationUrl(std::string_view apiName) const {
    return fmt::format("{}/{}/{}", settings.ApiUrl, settings.ApplicationKey, apiName);
}

void TarnEngine::SendApi(const BaseRequest& request, ApiCall call) {
    const bool hasSession = _isLogin && !request.Token.empty();
    if (!hasSession && std::ranges::count(kAllowedBeforeLogin, call.apiName) == 0) {
        ApiUtils::Log("Only Login / Check Connection can be called when not login");
        call.errorCallback(static_cast<int>(ApiErrorCode::UserNotLogin), nullptr);
        return;
    }
    if (!Device::Get().isNetworkReachable) {
        CallIfGiven(call.timeoutCallback);
        return;
    }
    std::string body = request.ToJson();
    ApiUtils::Log("Request: {}", ApiUtils::MaskJson(body));
    ApiUtils::Log("API URL: {}", OperationUrl(call.apiName));
    std::string url =
        IsForTimeServer(call.apiName) ? GetTimeServerAddress() : OperationUrl(call.apiName);
    const int timeout = static_cast<int>(std::clamp(settings.TimeOut, 1.0f, kLongestTimeOut));
    Start(WaitForReceiveInfo(std::move(call),
                             HttpRequest::PostJson(std::move(url), std::move(body), timeout)));
}

void TarnEngine::UploadFile(const BaseRequest& request, ApiCall call) {
    std::vector<HttpFormPart> form = {
        {"ApiVersion", request.ApiVersion},
        {"ApiKey", request.ApiKey},
        {"UUID", request.UUID},
        {"DeviceOS", request.DeviceOS},
        {"AppVersion", request.AppVersion},
        {"GUID", request.GUID},
        {"Token", request.Token},
        {"UserId", request.UserId},
        {"UploadedFile", request.GetUploadFile(), "upload", "application/octet-stream"}};
    std::string url = OperationUrl(ApiSettings::API_UPLOAD_FILE);
    ApiUtils::Log("API URL: {}", url);
    Start(WaitForReceiveInfo(std::move(call),
                             HttpRequest::PostForm(std::move(url), std::move(form))));
}

Routine TarnEngine::WaitForReceiveInfo(ApiCall call, HttpRequest request) {
    const std::string url = request.url;
    LogTime(call.apiName + " request sent after: ");
    const std::shared_ptr<const HttpReply> reply = HttpClient::Get().Send(std::move(request));
    do {
        co_await NextFrame{};
    } while (!reply->IsDone());
    LogTime(call.apiName + " request received after: ");

    if (!reply->Succeeded()) {
        LogTransportFailure(call.apiName, url, *reply);
        SetServerTime(Clock::Now());
        CallIfGiven(call.timeoutCallback);
    } else if (reply->body.empty()) {
        ApiUtils::LogError("{}: Error message: Response is null", call.apiName);
        SetServerTime(Clock::Now());
        DeliverNoUsableReply(call);
    } else {
        Dispatch(call, reply->body);
        _lastTimeStampUpdate = Clock::Now();
    }
}

void TarnEngine::LogTransportFailure(std::string_view what, std::string_view url,
                                     const HttpReply& reply) {
    ApiUtils::LogError("{}{}{} URL: {} Result:  {}", what,
                       reply.timedOut ? ": Timeout: " : ": www is null or have error: ",
                       reply.error, url, HttpResultName(reply.result));
}

void TarnEngine::Dispatch(const ApiCall& call, std::string_view text) {
    ApiUtils::Log("Response: {}", ApiUtils::MaskJson(text));
    ReplyEnvelope& reply = *call.reply;
    const bool isReadable = Read(reply, text);
    const int status = isReadable ? reply.status : kNoUsableReply;
    if (status == ApiErrorCode::SuccessGeneric) {
        KeepCacheAndTime(reply);
    } else {
        SetServerTime(Clock::Now());
    }

    if (status == ApiErrorCode::UserIsLocked) {
        call.callback(reply.Payload());
    } else if (status == ApiErrorCode::SessionTokenInvalid) {
        OnSesstionTokenInvalid();
        CallIfGiven(call.sessionInvalidCallback);
    } else if (!isReadable || !reply.HasPayload()) {
        DeliverNoUsableReply(call);
    } else if (status == ApiErrorCode::SuccessGeneric) {
        if (call.apiName == ApiSettings::API_LOGIN) {
            LogTime("Login callback called after: ");
        }
        Deliver(call, [call] { call.callback(call.reply->Payload()); });
    } else {
        Deliver(call, [call, status] { call.errorCallback(status, &call.reply->Payload()); });
    }
}

}  // namespace snug
