#include "backend/engine/engine_settings.h"

#include "model/base/settings_record.h"
#include "model/util/text.h"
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
    ReadSettingsInto(settings, json);
    RequireText("ApplicationSecretKey", settings.ApplicationSecretKey);
    RequireText("EncryptKey", settings.EncryptKey);
    if (settings.TimeServers.empty()) {
        throw ContentError(kFile, "TimeServers must not be empty");
    }
    return settings;
}

std::string EngineSettings::ResolveUrl(const std::string& url) const {
    return url.starts_with('/') ? OriginOf(ApiUrl) + url : url;
}

}  // namespace snug
