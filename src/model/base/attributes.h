#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/base_model.h"
#include "model/records/user_data.h"
#include "platform/core/enum.h"

// Marks on a record's fields that have them copied into user-data rows of their own, so that the
// backend can query single figures. A `memberName` is a member description: the full name of the
// field's type, a blank, and its name, as in "System.Int32[] minigameLevels".
namespace snug {

enum class FieldMarker { ExtractField, FBLeaderBoard, FBUserProperty };

SNUG_ENUM(FBUserPropertyCategory, Exp, Currency, Level, Achievement, Others);

struct FieldMark {
    std::string_view field;
    FieldMarker marker = FieldMarker::ExtractField;
    FBUserPropertyCategory attributeType = FBUserPropertyCategory::Others;
};

// Inside a record, with the marks in the order of its fields:
//   SNUG_MARK_FIELDS({"level"}, {"exp"}, {"exp", FieldMarker::FBLeaderBoard})
#define SNUG_MARK_FIELDS(...)                                            \
    const std::vector<::snug::FieldMark>& Marks() const override {       \
        static const std::vector<::snug::FieldMark> kMarks{__VA_ARGS__}; \
        return kMarks;                                                   \
    }

// Each marker names and types its rows in its own way. An array gives a row for its first element
// that is not 0, with that position after the label, and no row when there is none.
struct ExtractFieldAttribute {
    static constexpr std::string_view target = "ExtractField";
    static constexpr std::string_view fieldPrefix = "Field_";

    static std::string FieldLabel(std::string_view className, std::string_view memberName);
    static std::optional<UserData> ExtractUserDataFields(const BaseModel& obj,
                                                         std::string_view className,
                                                         std::string_view memberName);
    // Only this marker has a handler, so only its rows reach the user record.
    static constexpr auto HandleAttribute = &ExtractUserDataFields;
};

struct FBLeaderBoardAttribute {
    static constexpr std::string_view target = "FBLeaderBoard";
    static constexpr std::string_view fieldPrefix = "LeaderBoard_";

    static std::string FieldLabel(std::string_view className, std::string_view memberName);
    static std::optional<UserData> ExtractUserDataFields(const BaseModel& obj,
                                                         std::string_view className,
                                                         std::string_view memberName);
};

struct FBUserPropertyAttribute {
    static constexpr std::string_view target = "FBUserProperty";
    static constexpr std::string_view fieldPrefix = "p_";

    static std::string FieldLabel(std::string_view className, std::string_view memberName);
    static std::optional<UserData> ExtractUserDataFields(const BaseModel& obj,
                                                         std::string_view className,
                                                         std::string_view memberName);
};

// Finds a record's marked fields. A description that names no field is an error.
class TarnAttributeHelper {
public:
    // The rows of the marks that have a handler, in the order of the fields.
    static std::vector<UserData> ExtractUserDataFields(const BaseModel& obj,
                                                       std::optional<FieldMarker> typeFilter = {});
    // An object from field name to value.
    static Json ExtractRawFields(const BaseModel& obj, FieldMarker attribute);
    // An object from member description to value, for the extracted fields and user properties.
    static Json CopyMetaFields(const BaseModel& obj);

    // Every element of an array is followed by ", ".
    static std::string GetMemberValue(const BaseModel& src, std::string_view memberName);
    static Json GetMemberValueObject(const BaseModel& src, std::string_view memberName);
    // Null when the description has no name.
    static Json GetMemberObject(const BaseModel& src, std::string_view memberName);
    static bool IsArrayMember(const BaseModel& src, std::string_view memberName);

    static std::string FieldLabelTarn(std::string_view className, std::string_view memberName);
    static std::string FieldLabelFirebase(std::string_view className, std::string_view memberName);

    // One JSON object of the rows' names and values.
    static std::string ConvertListToJson(const std::vector<UserData>& list);
    // A 32-bit integer as a bare number, anything else as a JSON string.
    static std::string JsonValue(std::string_view x);
    static void PrintExtractFieldInfo(const BaseModel& obj);
};

}  // namespace snug
