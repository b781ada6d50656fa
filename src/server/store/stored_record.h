#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/base/base_model.h"

namespace snug {

// A record as a table keeps it, in its JSON. The backend wrote it, so one that does not read is a
// damaged database, which fails the request rather than passing for an empty record.
template <class T>
T StoredRecord(std::string_view json) {
    std::optional<T> record = BaseModel::CreateFromJSON<T>(json);
    if (!record) {
        throw std::runtime_error("A stored record does not read: " +
                                 std::string(json.substr(0, 80)));
    }
    return *std::move(record);
}

}  // namespace snug
