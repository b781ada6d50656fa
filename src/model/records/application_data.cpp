#include "model/records/application_data.h"

#include "model/util/array_helper.h"

namespace snug {

ApplicationData::ApplicationData(std::string attrName, std::string attrValue, std::string attrType)
    : attr_name(std::move(attrName)),
      attr_value(std::move(attrValue)),
      attr_type(std::move(attrType)) {}

const ApplicationData* ApplicationData::SearchFromList(const std::vector<ApplicationData>& list,
                                                       std::string_view attr_name) {
    return FindBy(list, &ApplicationData::attr_name, attr_name);
}

}  // namespace snug
