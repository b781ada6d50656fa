#include "backend/engine/engine_settings.h"

#include "platform/core/resources.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr std::string_view kFile = "settings";

struct RunSettings {
    EngineSettings settings = EngineSettings::Read(Runtime::Settings());
};

void RequireText(std::string_view name, const std::string& value) {
    if (value.empty()) {
        throw ContentError(kFile, std::string(name) + " must not be empty");
    }
}

}  // namespace

EngineSettings& EngineSettings::Get() {
    return Runtime::Service<RunSettings>().settings;
}

EngineSettings EngineSettings::Read(const Json& json) {
    EngineSettings settings;
    // One at a time, so that the error can name the setting.
    for (const Field& field : settings.Fields()) {
        const std::string name(field.name);
        if (!settings.ReadJson(Json::Object({{name, json[name]}}))) {
            throw ContentError(kFile, name + " has a value of the wrong kind");
        }
    }
    RequireText("ApplicationSecretKey", settings.ApplicationSecretKey);
    RequireText("EncryptKey", settings.EncryptKey);
    if (settings.TimeServers.empty()) {
        throw ContentError(kFile, "TimeServers must not be empty");
    }
    return settings;
}

std::string EngineSettings::ResolveUrl(const std::string& url) const {
    const size_t scheme = ApiUrl.find("://");
    if (!url.starts_with('/') || scheme == std::string::npos) {
        return url;
    }
    return ApiUrl.substr(0, ApiUrl.find('/', scheme + 3)) + url;
}

}  // namespace snug
