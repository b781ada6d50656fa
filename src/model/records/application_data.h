#pragma once

#include <string>
#include <vector>

#include "model/base/base_model.h"
#include "platform/io/save_type.h"

namespace snug {

enum class ApplicationBasicData { Version, AdminUserList };

// One named item of the remote configuration. Its value is often a record's JSON.
struct ApplicationData : BaseModel {
    ApplicationData() = default;
    ApplicationData(std::string attrName, std::string attrValue, std::string attrType);

    // The first item of that name, or null.
    static const ApplicationData* SearchFromList(const std::vector<ApplicationData>& list,
                                                 std::string_view attr_name);

    std::string attr_name;
    std::string attr_value;
    std::string attr_type;
    SNUG_RECORD(ApplicationData, BaseModel, attr_name, attr_value, attr_type)
};
SNUG_SAVE_TYPE(SaveType_ApplicationData, ApplicationData, attr_name, attr_value, attr_type);

}  // namespace snug
