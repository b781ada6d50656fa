#include "server/server_settings.h"

#include <cstdlib>

namespace snug {

ServerSettings ServerSettings::Read(const Json& settings) {
    ServerSettings read;
    for (const Field& field : read.Fields()) {
        const Json& value = settings[field.name];
        if (!value.IsNull() && !FieldFromJson(value, field.value)) {
            throw std::runtime_error("The setting " + std::string(field.name) +
                                     " is of the wrong kind");
        }
    }
    if (read.ApplicationKey.empty() || read.ApplicationSecretKey.empty()) {
        throw std::runtime_error(
            "The settings ApplicationKey and ApplicationSecretKey must not be empty");
    }
    if (const char* token = std::getenv("SNUGGERY_ADMIN_TOKEN"); token && *token) {
        read.AdminAccessToken = token;
    }
    return read;
}

}  // namespace snug
