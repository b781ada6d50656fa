#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace snug {

// Thrown when a value is asked to be what it is not.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON value. An object keeps its members in the order in which they were added.
class Json {
public:
    using Array = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;

    Json();
    Json(bool value);
    Json(int64_t value);
    Json(double value);
    // Holds the double that prints as the float does: 0.1f stays 0.1.
    Json(float value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(Array items);
    Json(Members members);
    template <std::integral T>
    Json(T value) : Json(static_cast<int64_t>(value)) {}

    // Out of line, so that the many files that pass values around do not each compile these.
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    // Json::Object({{"ok", true}, {"name", name}})
    static Json Object(Members members = {});

    // None for anything but one well-formed UTF-8 value of sane depth; `error` then says why.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    // The same for files written by hand, which may have comments and trailing commas.
    static std::optional<Json> ParseRelaxed(std::string_view text, std::string* error = nullptr);
    std::string Dump() const;

    bool IsNull() const { return Is<std::monostate>(); }
    bool IsBool() const { return Is<bool>(); }
    bool IsInt() const { return Is<int64_t>(); }
    bool IsNumber() const { return Is<int64_t>() || Is<double>(); }
    bool IsString() const { return Is<std::string>(); }
    bool IsArray() const { return Is<Array>(); }
    bool IsObject() const { return Is<Members>(); }

    // Each throws JsonError for a value of another kind. Numbers convert; a fraction is cut off.
    bool AsBool() const;
    int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Members& AsObject() const;
    Members& AsObject();

    // None when this is no object or has no such member.
    const Json* Find(std::string_view name) const;
    Json* Find(std::string_view name);
    // Null when there is no such member or item, so that lookups can be chained.
    const Json& operator[](std::string_view name) const;
    const Json& operator[](size_t index) const;
    // The number of items or members; 0 for other kinds.
    size_t Size() const;

    // Adds or replaces a member, and returns it. A null value first becomes an object.
    Json& Set(std::string_view name, Json value);
    // Adds an item, and returns it. A null value first becomes an array.
    Json& Add(Json value);
    void Erase(std::string_view name);
    // Lays `patch` over this: objects merge member by member, null removes, the rest replaces.
    void Merge(const Json& patch);
    // Gives back the room that adding left over, all the way down: for a value that is kept long.
    void ShrinkToFit();

    // Numbers compare by value, and objects whatever the order of their members.
    bool operator==(const Json& other) const;

private:
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(_value);
    }
    template <class T>
    const T& As(const char* kind) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> _value;
};

// Writes compact JSON text as it goes, with no tree in between.
class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view name);
    // For a name that needs no escaping, such as a field's.
    void PlainKey(std::string_view name);

    void Null() { Raw("null"); }
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void Int(int64_t value);
    // The shortest text that reads back the same, with ".0" on a whole number; 0.0 if not finite.
    void Float(float value);
    void Double(double value);
    // Bytes that are not UTF-8 become U+FFFD, so that what is written can always be read.
    void String(std::string_view value);
    void Value(const Json& value);
    // A value that is JSON text already.
    void Raw(std::string_view text);

    std::string Take() { return std::move(_text); }

private:
    void Separate();
    void Open(char bracket);
    void Close(char bracket);

    std::string _text;
    bool _needsComma = false;
};

}  // namespace snug
