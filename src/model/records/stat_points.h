#pragma once

#include <string>
#include <vector>

#include "model/base/base_model.h"
#include "platform/core/enum.h"

// Statistics that the backend adds up.
namespace snug {

// A change to one of a record's counts.
struct StatPoint : BaseModel {
    std::string name;
    int value = 0;
    SNUG_RECORD(StatPoint, BaseModel, name, value)
};

// The sum, held at the bounds of an int where it would pass them.
int BoundedSum(int count, int delta);

// Adds to the integer field of that name, within the bounds of its type, and notes the change.
void CountStat(BaseModel& record, std::vector<StatPoint>& changes, std::string_view name,
               int delta);

// Gives a record with a `statChanges` list the counting of its integer fields, which the members of
// Counted are named after.
template <class Record, class Counted>
struct StatCounting {
    Record& UpdateStat(Counted statName, int delta) {
        CountStat(Self(), Self().statChanges, EnumName(statName), delta);
        return Self();
    }
    std::vector<StatPoint>& GetStatChanges() { return Self().statChanges; }
    void ClearStatChanges() { Self().statChanges.clear(); }

private:
    Record& Self() { return static_cast<Record&>(*this); }
};

struct UserStatPoint : BaseModel {
    UserStatPoint() = default;
    UserStatPoint(std::string fieldName, float fieldValueFloat, std::string fieldValueChar);

    float GetFloat() const { return field_value_float; }
    const std::string& GetString() const { return field_value_char; }
    void SetValue(std::string value) { field_value_char = std::move(value); }
    void SetValue(float value) { field_value_float = value; }
    void AddValue(float value);

    std::string id;
    std::string user_id;
    std::string field_name;
    float field_value_float = 0;
    std::string field_value_char;
    float delta = 0;  // the change that the backend has yet to hear of
    DateTime lastSynchTime;
    SNUG_RECORD(UserStatPoint, BaseModel, id, user_id, field_name, field_value_float,
                field_value_char, delta, lastSynchTime)
};

enum class ObjectFieldType { String, Int, Float };

struct ObjectStatPoint : BaseModel {
    ObjectStatPoint() = default;
    ObjectStatPoint(std::string objectId, std::string fieldName);

    float GetFloat() const { return field_value_float; }
    const std::string& GetString() const { return field_value_char; }
    int GetInt() const { return field_value_int; }
    // Each also sets `field_type`.
    void SetString(std::string value);
    void SetFloat(float value);
    void SetInt(int value);

    std::string id;
    std::string object_id;
    std::string field_name;
    ObjectFieldType field_type = ObjectFieldType::Int;
    float field_value_float = 0;
    std::string field_value_char;
    int field_value_int = 0;
    SNUG_RECORD(ObjectStatPoint, BaseModel, id, object_id, field_name, field_type,
                field_value_float, field_value_char, field_value_int)
};

}  // namespace snug
