#include "server/server_settings.h"

#include "model/base/settings_record.h"
#include "platform/core/resources.h"

namespace snug {

ServerSettings ServerSettings::Read(const Json& settings) {
    ServerSettings read;
    ReadSettingsInto(read, settings);
    TakeFromEnvironment("SNUGGERY_ADMIN_TOKEN", read.AdminAccessToken);
    if (read.ApplicationKey.empty() || read.ApplicationSecretKey.empty()) {
        throw ContentError("settings", "ApplicationKey and ApplicationSecretKey must not be empty");
    }
    return read;
}

}  // namespace snug
