/*
 * Sends one text for translation as a JSON post and turns the reply into a callback.
 * SendTranslationApi logs and builds the request, then leaves it to a routine that polls the reply
 * once a frame until it is done or its time is up. The outcome is a time-out, usable data or an
 * error, tested in that order.
 */
#include "admin/translation/google_helper.h"

#include "backend/api/api_error_code.h"
#include "backend/api/api_utils.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/http.h"

namespace snug {

SNUG_COMPONENT(GoogleHelper, Component, SNUG_FIELDS(TranslationApiUrl, TimeOut));

GoogleTranslationRequest::GoogleTranslationRequest(std::string targetLanguage, std::string text,
                                                   std::string sourceLanguage)
    : source(std::move(sourceLanguage)), target(std::move(targetLanguage)), q(std::move(text)) {}

void GoogleHelper::OnCreated() {
    BecomeInstance(instance, *this);
}

void GoogleHelper::SendTranslationApi(const GoogleTranslationRequest& request,
                                      ApiResult<GoogleTranslationResponse> callback,
                                      ApiError errorCallback, ApiAction timeoutCallback) {
    const std::string body = request.ToJson();
    ApiUtils::Log("Request: {}", body);
    ApiUtils::Log("API URL: {}", MaskedUrl());
    // Simulated frames stand still while a request is out, so it needs a time-out of its own too.
    const int seconds = static_cast<int>(std::ceil(TimeOut));
    // Rounding up keeps a fraction alive: 0.5 becomes 1 second where a bare cast would give 0.
    Start(WaitForReceiveInfo(std::move(callback), std::move(errorCallback),
                             std::move(timeoutCallback),
                             HttpRequest::PostJson(TranslationApiUrl, body, seconds)));
}

Routine GoogleHelper::WaitForReceiveInfo(ApiResult<GoogleTranslationResponse> callback,
                                         ApiError errorCallback, ApiAction timeoutCallback,
                                         HttpRequest request) {
    // The callbacks and the request come in by value because this routine goes on after
    // SendTranslationApi has returned.
    const auto reply = HttpClient::Get().Send(std::move(request));
    float elapsed = Time::Delta();
    while (elapsed < TimeOut && !reply->IsDone()) {
        co_await NextFrame{};
        elapsed += Time::Delta();
    }
    // Time is tested before the reply, so one that finishes in the very frame that reaches TimeOut
    // still counts as timed out. The early return keeps a second callback from following.
    if (elapsed >= TimeOut || reply->timedOut) {
        ApiUtils::LogError("\n www is null or have error: {}\n{}", reply->error, MaskedUrl());
        CallIfGiven(timeoutCallback);
        co_return;
    }
    // An empty body is only logged here; which callback runs is decided by the envelope below.
    if (reply->body.empty()) {
        ApiUtils::Log("Error message: Response is null");
    }
    GenericResponse<GoogleTranslationResponse> envelope;
    // A body that parses but carries no data is an error too, since the callback is handed the
    // data itself.
    if (envelope.ReadJsonText(reply->body) && envelope.data) {
        CallIfGiven(callback, *envelope.data);
    } else {
        CallIfGiven(errorCallback, kNoUsableReply);
    }
}

void GoogleHelper::TranslateMeExample(const std::string& /*targetLanguage*/,
                                      const std::string& /*text*/,
                                      ApiResult<TranslationItem> onCompleteCallback) {
    const auto onError = [](int status) { ApiUtils::Log("Error: {}", status); };
    // Captured by copy, as the reply arrives after this function has ended. On an error or a
    // time-out onCompleteCallback is not called; those are only logged.
    const auto onSuccess = [onCompleteCallback, onError](const GoogleTranslationResponse& reply) {
        if (reply.translations.empty()) {
            return onError(kNoUsableReply);
        }
        ApiUtils::Log("Get translation text successful");
        ApiUtils::Log("result: {}", reply.translations[0].ToJson());
        CallIfGiven(onCompleteCallback, reply.translations[0]);
    };
    SendTranslationApi({"vi", "Translate me to Vietnamese"}, onSuccess, onError,
                       [] { ApiUtils::Log("Api call is timeout"); });
}

std::string GoogleHelper::MaskedUrl() const {
    // For example, "a/b?x=1" is logged as "a/b?***", and a URL without a query is logged whole.
    const size_t query = TranslationApiUrl.find('?');
    return query == std::string::npos ? TranslationApiUrl
                                      : TranslationApiUrl.substr(0, query) + "?***";
}

}  // namespace snug
