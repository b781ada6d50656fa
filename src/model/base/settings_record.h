#pragma once

#include <string>

#include "model/base/base_model.h"

// For records whose fields are keys of the settings.
namespace snug {

// Throws one clear line for a value of the wrong kind.
void ReadSettingsInto(BaseModel& record, const Json& settings);
// Replaces the setting by the variable's value, unless that is empty.
void TakeFromEnvironment(const char* variable, std::string& setting);

}  // namespace snug
