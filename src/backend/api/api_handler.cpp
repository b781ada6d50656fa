#include "backend/api/api_handler.h"

#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "platform/io/device.h"

namespace snug {

void ApiHandler::Initialize() {
    const EngineSettings& settings = EngineSettings::Get();
    RuntimeParameters& parameters = RuntimeParameters::GetInstance();
    const std::string deviceId = ApiUtils::GetDeviceID();

    parameters.SetParam(ApiSettings::API_VERSION, settings.ApiVersion);
    parameters.SetParam(ApiSettings::SESSION_LOGIN_TOKEN, "");
    parameters.SetParam(ApiSettings::DEVICE_ID, deviceId);
    parameters.SetParam(ApiSettings::API_KEY,
                        ApiUtils::GenerateApiKey(deviceId, settings.ApiVersion));
    parameters.SetParam(ApiSettings::LOCAL_DATA_ENCRYPT_KEY,
                        ApiUtils::GenerateApiKey(deviceId, settings.LocalDataKeyVersion));
    parameters.SetParam(ApiSettings::DEVICE_TYPE, ApiUtils::GetDeviceType());
    parameters.SetParam(ApiSettings::APPLICATION_VERSION, Device::Get().applicationVersion);
    parameters.SetParam(ApiSettings::SYSTEM_LANGUAGE, Device::Get().systemLanguage);
    parameters.SetParam(ApiSettings::API_SERVER_TIMESTAMP, Clock::Now());
}

}  // namespace snug
