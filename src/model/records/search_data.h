/*
 * Describes one test on a user attribute as a name, an operator and a value in text form.
 */
#pragma once

#include <string>

#include "model/base/base_model.h"

namespace snug {

enum class SearchOperator { Equal, Greater, Lesser, GreaterOrEqual, LesserOrEqual };

// One condition of a search for users.
struct SearchData : BaseModel {
    SearchData() = default;
    // The operator sits between name and value, as in SearchData("level",
    // SearchOperator::GreaterOrEqual, "10").
    SearchData(std::string attrName, SearchOperator test, std::string attrValue)
        : attr_name(std::move(attrName)), attr_value(std::move(attrValue)), condition(test) {}

    std::string attr_name;
    std::string attr_value;
    SearchOperator condition = SearchOperator::Equal;
    SNUG_RECORD(SearchData, BaseModel, attr_name, attr_value, condition)
};

}  // namespace snug
