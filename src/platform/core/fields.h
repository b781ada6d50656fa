#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/enum.h"
#include "platform/core/json.h"
#include "platform/core/object.h"
#include "platform/core/template.h"

namespace snug {

// A value in a template, on its way into a component's field. To make a new type readable, declare
// a `ReadField` for it beside it, or describe it with BOOST_DESCRIBE_STRUCT. Readers throw.
struct FieldSource {
    const Json& json;
    // The object that holds the field, and the root and name of the template being built.
    Object& owner;
    Object& root;
    const std::string& origin;

    FieldSource With(const Json& part) const { return {part, owner, root, origin}; }
    // The object that the value names.
    Object& NamedObject() const;
    [[noreturn]] void Reject(std::string_view why) const;
};

// One number stands for both of a Vec2's; a Vec3 may leave out its z.
Vec2 ReadVec2(const Json& json);
Vec3 ReadVec3(const Json& json);
Color ReadColor(const Json& json);
MessageArgument ReadArgument(const Json& json);

void ReadField(const FieldSource& from, bool& value);
void ReadField(const FieldSource& from, int& value);
void ReadField(const FieldSource& from, float& value);
void ReadField(const FieldSource& from, std::string& value);
void ReadField(const FieldSource& from, Vec2& value);
void ReadField(const FieldSource& from, Vec3& value);
void ReadField(const FieldSource& from, Range& value);
// [left, bottom, right, top]
void ReadField(const FieldSource& from, Box& value);
void ReadField(const FieldSource& from, Color& value);
void ReadField(const FieldSource& from, Json& value);
void ReadField(const FieldSource& from, MessageArgument& value);
// A path, or a template written in place.
void ReadField(const FieldSource& from, Template& value);
void ReadField(const FieldSource& from, Ref<Object>& value);

template <class T>
void ReadField(const FieldSource& from, Ref<T>& value) {
    value = from.NamedObject().Get<T>();
    if (!value) {
        from.Reject("lacks the component that the field asks for");
    }
}

template <NamedEnum E>
void ReadField(const FieldSource& from, E& value) {
    const std::optional<E> member = ParseEnum<E>(from.json.AsString());
    if (!member) {
        from.Reject("is not one of the choices");
    }
    value = *member;
}

// A handle that is loaded by resource path, such as a drawing or a sound.
template <class T>
concept Resource = requires(const std::string& path) {
    { T::Load(path) } -> std::same_as<T>;
};

template <Resource T>
void ReadField(const FieldSource& from, T& value) {
    value = T::Load(from.json.AsString());
    if (!value) {
        from.Reject("does not exist");
    }
}

template <class T>
void ReadField(const FieldSource& from, std::optional<T>& value) {
    ReadField(from, value.emplace());
}

template <class T>
void ReadField(const FieldSource& from, std::vector<T>& list) {
    list.clear();
    for (const Json& item : from.json.AsArray()) {
        ReadField(from.With(item), list.emplace_back());
    }
}

template <class T>
requires boost::describe::has_describe_members<T>::value void ReadField(const FieldSource& from,
                                                                        T& record) {
    namespace describe = boost::describe;
    using Members = describe::describe_members<T, describe::mod_public | describe::mod_inherited>;
    for (const auto& entry : from.json.AsObject()) {
        bool isKnown = false;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (entry.first == member.name) {
                ReadField(from.With(entry.second), record.*member.pointer);
                isKnown = true;
            }
        });
        if (!isKnown) {
            from.With(Json(entry.first)).Reject("is not a field");
        }
    }
}

}  // namespace snug
