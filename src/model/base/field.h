#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/clock.h"

namespace snug {

class BaseModel;
class Json;
class JsonWriter;
struct FieldType;

// A value of any type that a record's field may have, seen through its FieldType. It lets each
// conversion be written, and compiled, once for all records.
struct FieldValue {
    template <class T>
    static FieldValue Of(const T& value);

    template <class T>
    T& As() const {
        return *static_cast<T*>(address);
    }

    // Of a Record.
    BaseModel& Record() const;
    // Of a List or a Maybe.
    size_t Size() const;
    FieldValue At(size_t index) const;
    void Reset(size_t size) const;

    const FieldType* type;
    void* address;
};

struct Field {
    std::string_view name;
    FieldValue value;
};

enum class FieldKind {
    Bool,
    Int,
    Long,
    Float,
    Double,
    Text,
    Date,
    Enum,
    Floats,
    Record,
    List,
    Maybe
};

struct FieldType {
    FieldKind kind;
    // Floats: one letter for each float, as in "xyz".
    std::string_view axes = {};
    // Record.
    BaseModel& (*record)(void* address) = nullptr;
    // List, and Maybe: an optional or shared pointer, handled as a list of at most one.
    const FieldType* element = nullptr;
    size_t (*size)(void* address) = nullptr;
    void* (*at)(void* address, size_t index) = nullptr;
    // Replaces the content by that many default elements.
    void (*reset)(void* address, size_t size) = nullptr;
    // Maybe: writes a default element, which stands in for an absent one.
    void (*writeDefault)(JsonWriter& writer) = nullptr;
};

// The JSON form of one value.
void WriteField(FieldValue value, JsonWriter& writer);
Json FieldToJson(FieldValue value);
// False when the JSON, or a part of it, is of a kind that the field cannot hold. Numbers and texts
// convert into each other, and a fraction is rounded to the nearest integer, halves to even.
bool FieldFromJson(const Json& json, FieldValue value);

inline BaseModel& FieldValue::Record() const {
    return type->record(address);
}

inline size_t FieldValue::Size() const {
    return type->size(address);
}

inline FieldValue FieldValue::At(size_t index) const {
    return {type->element, type->at(address, index)};
}

inline void FieldValue::Reset(size_t size) const {
    type->reset(address, size);
}

namespace field_detail {

template <class T>
constexpr FieldType Describe();

template <class T>
inline constexpr FieldType kType = Describe<T>();

template <class T>
constexpr FieldType DescribeList() {
    return {
        .kind = FieldKind::List,
        .element = &kType<typename T::value_type>,
        .size = [](void* list) { return static_cast<T*>(list)->size(); },
        .at = [](void* list, size_t index) -> void* { return &(*static_cast<T*>(list))[index]; },
        .reset = [](void* list, size_t size) { *static_cast<T*>(list) = T(size); }};
}

template <class T>
constexpr FieldType DescribeMaybe() {
    using Element = std::remove_reference_t<decltype(*std::declval<T&>())>;
    return {
        .kind = FieldKind::Maybe,
        .element = &kType<Element>,
        .size = [](void* maybe) -> size_t { return *static_cast<T*>(maybe) ? 1 : 0; },
        .at = [](void* maybe, size_t) -> void* { return &**static_cast<T*>(maybe); },
        .reset =
            [](void* address, size_t size) {
                T& maybe = *static_cast<T*>(address);
                if (size == 0) {
                    maybe.reset();
                } else if constexpr (requires { maybe.emplace(); }) {
                    maybe.emplace();
                } else {
                    maybe = T(new Element());
                }
            },
        .writeDefault = [](JsonWriter& writer) { WriteField(FieldValue::Of(Element()), writer); }};
}

template <class T>
constexpr FieldType Describe() {
    if constexpr (std::is_same_v<T, bool>) {
        return {FieldKind::Bool};
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return {FieldKind::Int};
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return {FieldKind::Long};
    } else if constexpr (std::is_same_v<T, float>) {
        return {FieldKind::Float};
    } else if constexpr (std::is_same_v<T, double>) {
        return {FieldKind::Double};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {FieldKind::Text};
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return {FieldKind::Date};
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(int32_t), "A record's enumerations are 32 bits wide");
        return {FieldKind::Enum};
    } else if constexpr (std::is_base_of_v<BaseModel, T>) {
        return {.kind = FieldKind::Record,
                .record = [](void* address) -> BaseModel& { return *static_cast<T*>(address); }};
    } else if constexpr (requires(T list) { list.resize(0); }) {
        return DescribeList<T>();
    } else if constexpr (requires(T maybe) { maybe.reset(); }) {
        return DescribeMaybe<T>();
    } else if constexpr (requires(T vector) { vector.x; }) {
        return {FieldKind::Floats, std::string_view("xyzw", sizeof(T) / sizeof(float))};
    } else {
        static_assert(
            requires(T colour) { colour.r; }, "A record cannot hold this type");
        return {FieldKind::Floats, std::string_view("rgba", sizeof(T) / sizeof(float))};
    }
}

}  // namespace field_detail

template <class T>
FieldValue FieldValue::Of(const T& value) {
    return {&field_detail::kType<T>, const_cast<T*>(&value)};
}

}  // namespace snug
