#pragma once

#include <string>
#include <vector>

#include "model/base/base_model.h"
#include "model/util/array_helper.h"
#include "platform/io/save_type.h"

namespace snug {

// One row of a user's data: a game record as JSON, an extracted figure, or a reserved value.
struct UserData : BaseModel {
    UserData() = default;
    explicit UserData(std::string attrName, std::string attrValue = "", std::string attrType = "");

    // The record that the row holds.
    template <class T>
    std::optional<T> Parse() const {
        return CreateFromJSON<T>(attr_value);
    }

    std::string id;
    std::string user_id;
    std::string attr_name;
    std::string attr_value;
    std::string attr_type;
    SNUG_RECORD(UserData, BaseModel, id, user_id, attr_name, attr_value, attr_type)
};
SNUG_SAVE_TYPE(SaveType_UserData, UserData, id, user_id, attr_name, attr_value, attr_type);

// Gives the first row of that name the new value and type, or else appends the row.
template <class Row>
void SetRow(std::vector<Row>& rows, Row data) {
    if (Row* row = FindBy(rows, &Row::attr_name, data.attr_name)) {
        row->attr_value = std::move(data.attr_value);
        row->attr_type = std::move(data.attr_type);
    } else {
        rows.push_back(std::move(data));
    }
}

}  // namespace snug
