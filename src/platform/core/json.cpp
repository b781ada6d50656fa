/*
 * Parses, edits, merges and compares JSON trees. The reader's events go to a builder that keeps
 * the open containers on a stack and yields one finished value. Typed access goes through `As`,
 * which throws on the wrong kind, while lookups by name or index give a null value instead.
 * Objects keep their members as a list in insertion order, so finding one is a linear walk.
 */
#include "platform/core/json.h"

#include <fmt/core.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace snug {
namespace {

// Copying and destroying a tree recurse, so its depth is bounded on the way in.
constexpr size_t kMaxDepth = 128;

// A handler that returns false stops the reader, which is how too much depth or a number out of
// range becomes a parse error.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    Json root;

    bool Null() { return Put(Json()); }
    bool Bool(bool value) { return Put(value); }
    bool String(const char* text, rapidjson::SizeType size, bool) {
        return Put(std::string(text, size));
    }
    // Numbers arrive as text: the standard library's conversion is exact on every input.
    bool RawNumber(const char* text, rapidjson::SizeType size, bool) {
        // Text that is wholly an integer stays one. "12.0" and "1e3" stop the first conversion
        // early and become doubles, as does an integer too large for 64 bits.
        int64_t whole = 0;
        const auto asWhole = std::from_chars(text, text + size, whole);
        if (asWhole.ec == std::errc() && asWhole.ptr == text + size) {
            return Put(whole);
        }
        double real = 0;
        return std::from_chars(text, text + size, real).ec == std::errc() && Put(real);
    }
    bool Key(const char* text, rapidjson::SizeType size, bool) {
        // The null holds the place until `Put` fills it with the value that follows. A repeated
        // key adds a second entry, and `Find` returns the first.
        _open.back().AsObject().emplace_back(std::string(text, size), Json());
        return true;
    }
    bool StartObject() { return Open(Json::Object()); }
    bool StartArray() { return Open(Json::Array()); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

private:
    bool Open(Json container) {
        _open.push_back(std::move(container));
        // Counted after the push, so 128 nested containers pass and one more fails.
        return _open.size() <= kMaxDepth;
    }
    bool Close() {
        // Taken off the stack before `Put`, so that the parent is then on top and receives it.
        Json done = std::move(_open.back());
        _open.pop_back();
        return Put(std::move(done));
    }
    bool Put(Json value) {
        if (_open.empty()) {
            root = std::move(value);
        } else if (_open.back().IsArray()) {
            _open.back().Add(std::move(value));
        } else {
            // The last member is the one that `Key` has just added.
            _open.back().AsObject().back().second = std::move(value);
        }
        return true;
    }

    std::vector<Json> _open;
};

// The depth bound also keeps the reader's own recursion shallow.
template <unsigned Flags>
std::optional<Json> ParseWith(std::string_view text, std::string* error) {
    // Refuses malformed UTF-8, and sends numbers to `RawNumber` as text.
    constexpr unsigned kAlways =
        rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::MemoryStream stream(text.data(), text.size());
    TreeBuilder builder;
    const rapidjson::ParseResult result =
        rapidjson::Reader().Parse<kAlways | Flags>(stream, builder);
    // The stream shows a zero byte at its end, so the reader takes one inside the text for the end
    // as well. Comparing the position catches whatever lies behind it.
    if (result && stream.Tell() == text.size()) {
        return std::move(builder.root);
    }
    if (error) {
        const std::string_view read = text.substr(0, result ? stream.Tell() : result.Offset());
        *error = fmt::format("line {}: {}", std::ranges::count(read, '\n') + 1,
                             result ? "Stray bytes." : rapidjson::GetParseError_En(result.Code()));
    }
    return std::nullopt;
}

// One lasting null, so that failed lookups can return a reference.
const Json& NullValue() {
    static const Json null;
    return null;
}

// Goes through the shortest decimal that names the float, so that 0.1f is kept as 0.1 and not as
// 0.10000000149.
double Widen(float value) {
    char text[32];
    double wide = value;
    std::from_chars(text, std::to_chars(text, std::end(text), value).ptr, wide);
    return wide;
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : _value(value) {}
Json::Json(int64_t value) : _value(value) {}
Json::Json(double value) : _value(value) {}
Json::Json(float value) : _value(Widen(value)) {}
Json::Json(std::string value) : _value(std::move(value)) {}
Json::Json(std::string_view value) : _value(std::string(value)) {}
Json::Json(const char* value) : _value(std::string(value)) {}
Json::Json(Array items) : _value(std::move(items)) {}
Json::Json(Members members) : _value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both go through a temporary, since `other` may be a part of this very value.
Json& Json::operator=(const Json& other) {
    return *this = Json(other);
}

Json& Json::operator=(Json&& other) noexcept {
    Json taken(std::move(other));
    _value = std::move(taken._value);
    return *this;
}

Json Json::Object(Members members) {
    return {std::move(members)};
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    return ParseWith<0>(text, error);
}

std::optional<Json> Json::ParseRelaxed(std::string_view text, std::string* error) {
    return ParseWith<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text,
                                                                                          error);
}

std::string Json::Dump() const {
    JsonWriter writer;
    writer.Value(*this);
    return writer.Take();
}

template <class T>
const T& Json::As(const char* kind) const {
    if (const T* value = std::get_if<T>(&_value)) {
        return *value;
    }
    // Indexed by the variant's alternative, so the order must match; whole and real numbers share
    // a name.
    constexpr const char* kKinds[] = {"nothing", "true or false", "a number", "a number",
                                      "a text",  "a list",        "an object"};
    throw JsonError(fmt::format("expected {}, found {}", kind, kKinds[_value.index()]));
}

bool Json::AsBool() const {
    return As<bool>("true or false");
}

int64_t Json::AsInt64() const {
    if (IsInt()) {
        return std::get<int64_t>(_value);
    }
    const double real = AsDouble();
    // Stays just below 2^63, past which the cast is undefined. Written as a negation so that NaN,
    // which fails every comparison, is refused too. What passes is cut towards zero: 2.9 gives 2.
    if (!(std::abs(real) < 9.2e18)) {
        throw JsonError("number out of range");
    }
    return static_cast<int64_t>(real);
}

int Json::AsInt() const {
    const int64_t value = AsInt64();
    if (!std::in_range<int>(value)) {
        throw JsonError("number out of range");
    }
    return static_cast<int>(value);
}

// Accepts both kinds of number; whole ones beyond 2^53 may be rounded.
double Json::AsDouble() const {
    return IsInt() ? static_cast<double>(std::get<int64_t>(_value)) : As<double>("a number");
}

const std::string& Json::AsString() const {
    return As<std::string>("a text");
}

const Json::Array& Json::AsArray() const {
    return As<Array>("a list");
}

Json::Array& Json::AsArray() {
    // Reuses the const version's check. Casting the const away is allowed because this value is
    // not const itself.
    return const_cast<Array&>(std::as_const(*this).AsArray());
}

const Json::Members& Json::AsObject() const {
    return As<Members>("an object");
}

Json::Members& Json::AsObject() {
    return const_cast<Members&>(std::as_const(*this).AsObject());
}

const Json* Json::Find(std::string_view name) const {
    if (const Members* members = std::get_if<Members>(&_value)) {
        for (const auto& [key, value] : *members) {
            if (key == name) {
                return &value;
            }
        }
    }
    return nullptr;
}

Json* Json::Find(std::string_view name) {
    return const_cast<Json*>(std::as_const(*this).Find(name));
}

// A missing member and one that is null look the same here; `Find` tells them apart. Since the
// null can be indexed again, a chain of lookups needs no checks between its steps.
const Json& Json::operator[](std::string_view name) const {
    const Json* member = Find(name);
    return member ? *member : NullValue();
}

const Json& Json::operator[](size_t index) const {
    return IsArray() && index < Size() ? AsArray()[index] : NullValue();
}

size_t Json::Size() const {
    if (IsArray()) {
        return AsArray().size();
    }
    return IsObject() ? AsObject().size() : 0;
}

// A null turns into an object on first use; any other kind throws. An existing member keeps its
// place in the order.
Json& Json::Set(std::string_view name, Json value) {
    if (IsNull()) {
        _value = Members();
    }
    if (Json* member = Find(name)) {
        return *member = std::move(value);
    }
    return AsObject().emplace_back(std::string(name), std::move(value)).second;
}

Json& Json::Add(Json value) {
    if (IsNull()) {
        _value = Array();
    }
    return AsArray().emplace_back(std::move(value));
}

// Removes every entry of that name, repeated ones included.
void Json::Erase(std::string_view name) {
    if (IsObject()) {
        std::erase_if(AsObject(), [name](const auto& member) { return member.first == name; });
    }
}

// Works as a JSON merge patch: null removes, objects merge, anything else replaces.
// {"a":1,"b":{"c":2}} patched with {"a":null,"b":{"d":3}} becomes {"b":{"c":2,"d":3}}.
void Json::Merge(const Json& patch) {
    if (!patch.IsObject()) {
        *this = patch;
        return;
    }
    if (!IsObject()) {
        // A value that is not an object is dropped, since a patch of members has nothing in it to
        // merge with.
        _value = Members();
    }
    for (const auto& [name, value] : patch.AsObject()) {
        if (value.IsNull()) {
            Erase(name);
        } else if (Json* member = Find(name)) {
            member->Merge(value);
        } else {
            // Merged into a fresh null instead of copied, so that nulls deeper in the patch do not
            // end up in the result: {"x":{"y":null}} adds an empty x.
            Set(name, Json()).Merge(value);
        }
    }
}

// Gives back the spare room left by growth, through the whole tree; the values stay as they are.
void Json::ShrinkToFit() {
    if (auto* text = std::get_if<std::string>(&_value)) {
        text->shrink_to_fit();
    } else if (auto* items = std::get_if<Array>(&_value)) {
        items->shrink_to_fit();
        for (Json& item : *items) {
            item.ShrinkToFit();
        }
    } else if (auto* members = std::get_if<Members>(&_value)) {
        members->shrink_to_fit();
        for (auto& [name, value] : *members) {
            name.shrink_to_fit();
            value.ShrinkToFit();
        }
    }
}

// Numbers compare by value across kinds, so 1 equals 1.0, and objects compare whatever the order
// of their members. Lists compare item by item through this same operator, so both rules hold at
// any depth.
bool Json::operator==(const Json& other) const {
    if (IsNumber() && other.IsNumber() && IsInt() != other.IsInt()) {
        return AsDouble() == other.AsDouble();
    }
    if (IsObject() && other.IsObject()) {
        return Size() == other.Size() && std::ranges::all_of(AsObject(), [&](const auto& member) {
                   const Json* twin = other.Find(member.first);
                   return twin && *twin == member.second;
               });
    }
    return _value == other._value;
}

}  // namespace snug
