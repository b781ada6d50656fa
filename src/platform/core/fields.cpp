/*
 * Turns JSON values from a template into typed component fields. The `ReadField` overloads check
 * the shape of a value and throw `JsonError` when it does not fit, with the offending value in the
 * message. Fields that refer to objects are resolved by name, from the owner outwards.
 */
#include "platform/core/fields.h"

#include <fmt/core.h>

namespace snug {
namespace {

// `AsArray` throws for anything but a list, so the size compared after it is a count of items.
void RequireCount(const Json& json, size_t least, size_t most) {
    if (json.AsArray().size() < least || json.Size() > most) {
        throw JsonError(fmt::format("{} has the wrong count of numbers", json.Dump()));
    }
}

}  // namespace

// Asks the owner first, then each parent up to the root, so the nearest scope with a match wins.
// The root's own name is tried last. The owner must be the root or lie below it, since the walk
// ends only there.
Object& FieldSource::NamedObject() const {
    const std::string& path = json.AsString();
    if (path == ".") {
        return owner;
    }
    for (Object* scope = &owner;; scope = scope->Parent()) {
        if (const Ref<Object> found = scope->Find(path)) {
            return *found;
        }
        if (scope == &root) {
            break;
        }
    }
    if (root.name != path) {
        Reject("names no object");
    }
    return root;
}

void FieldSource::Reject(std::string_view why) const {
    throw JsonError(fmt::format("{} {}", json.Dump(), why));
}

Vec2 ReadVec2(const Json& json) {
    if (json.IsNumber()) {
        return Vec2(json.AsFloat());
    }
    RequireCount(json, 2, 2);
    return {json[0].AsFloat(), json[1].AsFloat()};
}

Vec3 ReadVec3(const Json& json) {
    RequireCount(json, 2, 3);
    return {json[0].AsFloat(), json[1].AsFloat(), json.Size() == 3 ? json[2].AsFloat() : 0};
}

Color ReadColor(const Json& json) {
    const std::optional<Color> color = Color::Parse(json.AsString());
    if (!color) {
        throw JsonError(fmt::format("{} is not a colour", json.Dump()));
    }
    return *color;
}

void ReadField(const FieldSource& from, bool& value) {
    value = from.json.AsBool();
}

void ReadField(const FieldSource& from, int& value) {
    value = from.json.AsInt();
}

void ReadField(const FieldSource& from, float& value) {
    value = from.json.AsFloat();
}

void ReadField(const FieldSource& from, std::string& value) {
    value = from.json.AsString();
}

void ReadField(const FieldSource& from, Vec2& value) {
    value = ReadVec2(from.json);
}

void ReadField(const FieldSource& from, Vec3& value) {
    value = ReadVec3(from.json);
}

// Through `ReadVec2`, a single number serves as both ends: 3 gives a range from 3 to 3.
void ReadField(const FieldSource& from, Range& value) {
    const Vec2 ends = ReadVec2(from.json);
    value = {ends.x, ends.y};
}

void ReadField(const FieldSource& from, Box& value) {
    const Json& json = from.json;
    RequireCount(json, 4, 4);
    value = {{json[0].AsFloat(), json[1].AsFloat()}, {json[2].AsFloat(), json[3].AsFloat()}};
}

void ReadField(const FieldSource& from, Color& value) {
    value = ReadColor(from.json);
}

void ReadField(const FieldSource& from, Json& value) {
    value = from.json;
}

// A number keeps the kind it was written in: 3 becomes an int and 3.0 a float. A list must be a
// pair, and an object ends in the throw of `AsString`.
MessageArgument ReadArgument(const Json& json) {
    if (json.IsNull()) {
        return {};
    }
    if (json.IsBool()) {
        return json.AsBool();
    }
    if (json.IsNumber()) {
        return json.IsInt() ? MessageArgument(json.AsInt()) : MessageArgument(json.AsFloat());
    }
    return json.IsArray() ? MessageArgument(ReadVec2(json)) : MessageArgument(json.AsString());
}

void ReadField(const FieldSource& from, MessageArgument& value) {
    value = ReadArgument(from.json);
}

// An object is a template written in place, built under the origin of the one around it. Otherwise
// the path is checked before loading, so that a wrong one is reported with the value that named
// it.
void ReadField(const FieldSource& from, Template& value) {
    if (from.json.IsObject()) {
        value = Template::FromJson(from.json, from.origin);
    } else if (Template::Exists(from.json.AsString())) {
        value = Template::Load(from.json.AsString());
    } else {
        from.Reject("names no template");
    }
}

void ReadField(const FieldSource& from, Ref<Object>& value) {
    value = &from.NamedObject();
}

}  // namespace snug
