#include "model/base/settings_record.h"

#include <cstdlib>

#include "platform/core/resources.h"

namespace snug {

void ReadSettingsInto(BaseModel& record, const Json& settings) {
    for (const Field& field : record.Fields()) {
        const Json& value = settings[field.name];
        // The wire's records take a number for a text, which no setting means.
        const bool isText = field.value.type->kind == FieldKind::Text;
        if (!value.IsNull() &&
            ((isText && !value.IsString()) || !FieldFromJson(value, field.value))) {
            throw ContentError("settings",
                               std::string(field.name) + " has a value of the wrong kind");
        }
    }
}

void TakeFromEnvironment(const char* variable, std::string& setting) {
    if (const char* value = std::getenv(variable); value && *value) {
        setting = value;
    }
}

}  // namespace snug
