#include "model/records/user_data.h"

namespace snug {

UserData::UserData(std::string attrName, std::string attrValue, std::string attrType)
    : attr_name(std::move(attrName)),
      attr_value(std::move(attrValue)),
      attr_type(std::move(attrType)) {}

}  // namespace snug
