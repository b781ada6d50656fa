#pragma once

#include <boost/describe/detail/pp_for_each.hpp>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/field.h"
#include "platform/core/json.h"

namespace snug {

// The base of every record that is stored, cached, sent or received. A record is a struct of public
// fields with defaults, which it lists once, in the order of its JSON form:
//
//   struct StatPoint : BaseModel {
//       std::string name;
//       int value = 0;
//       SNUG_RECORD(StatPoint, BaseModel, name, value)
//   };
//
// A field is a bool, int, int64_t, float, double, std::string, DateTime, enumeration, vector,
// colour or record, or a std::vector, std::optional or std::shared_ptr of one of these. Dates take
// no part in the JSON form, and an absent value is written as a default one.
//
// The conversions keep no shared state, so they may run on any thread.
class BaseModel {
public:
    BaseModel() = default;
    BaseModel(const BaseModel&) = default;
    BaseModel(BaseModel&&) = default;
    BaseModel& operator=(const BaseModel&) = default;
    BaseModel& operator=(BaseModel&&) = default;
    virtual ~BaseModel() = default;

    virtual std::string_view TypeName() const = 0;
    // Base fields first. They point into this record.
    std::vector<Field> Fields() const;

    // --- JSON

    std::string ToJson() const;
    std::string ToEncryptedJson(std::string_view key) const;
    // Takes the members of a JSON object. One that is missing or null leaves its field alone, and
    // so does one of a kind that the field cannot hold, which also makes the result false.
    bool ReadJson(const Json& object);
    // The same from text. False, with nothing changed, unless the text is a JSON object.
    bool ReadJsonText(std::string_view text);

    // None for empty or malformed text.
    template <class T>
    static std::optional<T> CreateFromJSON(std::string_view jsonString) {
        std::optional<T> record(std::in_place);
        if (!record->ReadJsonText(jsonString)) {
            record.reset();
        }
        return record;
    }

    template <class T>
    static std::optional<T> CreatFromEncryptJson(std::string_view encryptedString,
                                                 std::string_view key) {
        return CreateFromJSON<T>(DecipherOrEmpty(encryptedString, key));
    }

    // A copy through JSON: it shares nothing, and its dates are back at their defaults.
    template <class T>
    static T Clone(const T& obj) {
        return CreateFromJSON<T>(obj.ToJson()).value();
    }

    // --- The dictionary form, which the cloud databases take

    // As JSON, except that an enumeration is {"value__": n}, a list of plain values is an object
    // keyed by position, and a date is its tick count. Throws when a field is absent.
    static Json ToDictionary(const BaseModel& obj);

    // Skips each entry that does not convert. Enumerations and flags are not read back.
    template <class T>
    static T FromDictionary(const Json& input) {
        T record;
        record.ReadDictionary(input);
        return record;
    }
    void ReadDictionary(const Json& input);

    // --- Single fields

    // Sets the text field of that name, if there is one. Throws for a field of another type.
    void SaveAttribute(std::string_view attributeName, std::string value);
    // The JSON value of the field that a member description, such as "System.Int32 level", names.
    static Json GetMemberValueObject(const BaseModel& src, std::string_view memberName);
    static bool IsGenericList(FieldValue o) { return o.type->kind == FieldKind::List; }

    // --- The value tracker: remembered values, which no conversion carries

    template <class T>
    void SetMemberOldValue(std::string_view key, const T& obj) {
        Track(key, FieldValue::Of(obj));
    }

    // None for an unknown key. Throws when the value is not a T.
    template <class T>
    std::optional<T> GetMemberOldValue(std::string_view key) const {
        T value{};
        return ReadTracked(key, FieldValue::Of(value)) ? std::optional(value) : std::nullopt;
    }

    // Remembers the fields of obj that are marked for extraction, and nothing else.
    void LoadValueTracker(const BaseModel& obj);
    std::string PrintValueTracker() const;

    // The fields marked for extraction; see SNUG_MARK_FIELDS in model/base/attributes.h.
    virtual const std::vector<struct FieldMark>& Marks() const;

protected:
    virtual void ListFields(std::vector<Field>&) const {}
    static void AddFields(std::vector<Field>& fields, std::initializer_list<Field> more);

private:
    static std::string DecipherOrEmpty(std::string_view text, std::string_view key);
    void Track(std::string_view key, FieldValue value);
    bool ReadTracked(std::string_view key, FieldValue value) const;

    // Replaced rather than changed, so that copies of a record can share it.
    std::shared_ptr<const Json> _valueTracker;
};

class JsonHelper {
public:
    // The records of a bare JSON array. Throws for any other text.
    template <class T>
    static std::vector<T> getJsonArray(std::string_view json) {
        std::vector<T> array;
        ReadArray(json, FieldValue::Of(array));
        return array;
    }

private:
    static void ReadArray(std::string_view json, FieldValue array);
};

#define SNUG_RECORD_FIELD(Record, field) ::snug::Field{#field, ::snug::FieldValue::Of(field)},

// The last line of a record: its name, its base, and then its own fields, if it has any.
#define SNUG_RECORD(Record, Base, ...)                                                             \
    static constexpr std::string_view kTypeName = #Record;                                         \
    std::string_view TypeName() const override {                                                   \
        return kTypeName;                                                                          \
    }                                                                                              \
    void ListFields(std::vector<::snug::Field>& fieldList) const override {                        \
        Base::ListFields(fieldList);                                                               \
        __VA_OPT__(                                                                                \
            ::snug::BaseModel::AddFields(                                                          \
                fieldList, {BOOST_DESCRIBE_PP_FOR_EACH(SNUG_RECORD_FIELD, Record, __VA_ARGS__)});) \
    }

}  // namespace snug
