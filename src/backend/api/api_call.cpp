#include "backend/api/api_call.h"

#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"

namespace snug {

BaseRequest::BaseRequest() {
    RuntimeParameters& parameters = RuntimeParameters::GetInstance();
    ApiVersion = parameters.GetStringValule(ApiSettings::API_VERSION);
    ApiKey = parameters.GetStringValule(ApiSettings::API_KEY);
    UUID = ApiUtils::EncodeXor(parameters.GetStringValule(ApiSettings::DEVICE_ID));
    DeviceOS = parameters.GetStringValule(ApiSettings::DEVICE_TYPE);
    AppVersion = parameters.GetStringValule(ApiSettings::APPLICATION_VERSION);
    GUID = ApiUtils::GenerateGuid();
    Token = parameters.GetStringValule(ApiSettings::SESSION_LOGIN_TOKEN);
    UserId = ApiUtils::EncodeXor(parameters.GetLoggedInUserId());
    SystemLanguage = parameters.GetStringValule(ApiSettings::SYSTEM_LANGUAGE);
    ApiCache = parameters.GetParam<std::shared_ptr<snug::ApiCache>>(ApiSettings::API_CACHE);
    if (!ApiCache) {
        ApiCache = std::make_shared<snug::ApiCache>();
        parameters.SetParam(ApiSettings::API_CACHE, ApiCache);
    }
}

}  // namespace snug
