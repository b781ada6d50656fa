/*
 * Changes statistics and keeps track of what changed, either as a list of steps or as a running
 * delta. CountStat finds a field by name and adds to it through BoundedSum.
 */
#include "model/records/stat_points.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace snug {

int BoundedSum(int count, int delta) {
    using Limits = std::numeric_limits<int>;
    // Widening to 64 bits before adding avoids int overflow: 2147483640 + 10 becomes 2147483650,
    // which is clamped to 2147483647.
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{count} + delta, Limits::min(), Limits::max()));
}

void CountStat(BaseModel& record, std::vector<StatPoint>& changes, std::string_view name,
               int delta) {
    for (const Field& field : record.Fields()) {
        if (field.name == name && field.value.type->kind == FieldKind::Int) {
            int& count = field.value.As<int>();
            count = BoundedSum(count, delta);
        }
    }
    // Records the delta as it was passed in, not the difference that remains after clamping.
    StatPoint& change = changes.emplace_back();
    change.name = name;
    change.value = delta;
}

UserStatPoint::UserStatPoint(std::string fieldName, float fieldValueFloat,
                             std::string fieldValueChar)
    : field_name(std::move(fieldName)),
      field_value_float(fieldValueFloat),
      field_value_char(std::move(fieldValueChar)) {}

// Adding 2 twice to a value of 5 gives 9 and a delta of 4. SetValue leaves delta alone.
void UserStatPoint::AddValue(float value) {
    field_value_float += value;
    delta += value;
}

ObjectStatPoint::ObjectStatPoint(std::string objectId, std::string fieldName)
    : object_id(std::move(objectId)), field_name(std::move(fieldName)) {}

// The int and float slots keep their earlier values; field_type tells which slot was set last.
void ObjectStatPoint::SetString(std::string value) {
    field_value_char = std::move(value);
    field_type = ObjectFieldType::String;
}

void ObjectStatPoint::SetFloat(float value) {
    field_value_float = value;
    field_type = ObjectFieldType::Float;
}

void ObjectStatPoint::SetInt(int value) {
    field_value_int = value;
    field_type = ObjectFieldType::Int;
}

}  // namespace snug
