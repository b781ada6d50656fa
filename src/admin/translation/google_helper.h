#pragma once

#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "platform/core/component.h"

namespace snug {

struct HttpRequest;

struct GoogleTranslationRequest : BaseModel {
    GoogleTranslationRequest() = default;
    GoogleTranslationRequest(std::string targetLanguage, std::string text,
                             std::string sourceLanguage = "en");

    std::string model = "nmt";
    std::string format = "text";
    std::string source = "en";
    std::string target;
    std::string q;
    SNUG_RECORD(GoogleTranslationRequest, BaseModel, model, format, source, target, q)
};

struct TranslationItem : BaseModel {
    std::string translatedText;
    std::string model;
    SNUG_RECORD(TranslationItem, BaseModel, translatedText, model)
};

struct GoogleTranslationResponse : BaseResponse {
    std::vector<TranslationItem> translations;
    SNUG_RECORD(GoogleTranslationResponse, BaseResponse, translations)
};

// The client of the Google Cloud Translation API, version 2.
class GoogleHelper : public Component {
public:
    static inline Ref<GoogleHelper> instance;

    void OnCreated() override;

    // Ends in exactly one callback. Every failure but a time-out is the error -1.
    void SendTranslationApi(const GoogleTranslationRequest& request,
                            ApiResult<GoogleTranslationResponse> callback, ApiError errorCallback,
                            ApiAction timeoutCallback);
    // A demonstration: it translates a fixed sample, whatever it is given.
    void TranslateMeExample(const std::string& targetLanguage, const std::string& text,
                            ApiResult<TranslationItem> onCompleteCallback);

    // Its query carries the access key, and is kept out of the log.
    std::string TranslationApiUrl;
    // In frame time.
    float TimeOut = 200;

private:
    Routine WaitForReceiveInfo(ApiResult<GoogleTranslationResponse> callback,
                               ApiError errorCallback, ApiAction timeoutCallback,
                               HttpRequest request);
    std::string MaskedUrl() const;
};

}  // namespace snug
