#include "server/api/api_request.h"

#include <fmt/core.h>

#include <cmath>

#include "platform/core/text.h"

namespace snug {
namespace {

constexpr std::string_view kFilePart = "UploadedFile";

// The longest text that a field may hold, in characters, by the field's name in a request or in
// a record of it. A name fits a panel's line, as the game's own text fields do; a detail is the
// game's own data about an order, a match or an event; a player's rows are bounded by the body
// alone.
constexpr size_t kMostNameCharacters = 40;
constexpr size_t kMostKeyCharacters = 64;
constexpr size_t kMostDetailCharacters = 10'000;
using Bound = std::pair<std::string_view, size_t>;
constexpr Bound kMostCharacters[] = {
    {"Fullname", kMostNameCharacters},
    {"ClanName", kMostNameCharacters},
    {"Role", kMostNameCharacters},
    {"Keyword", kMostNameCharacters},
    {"Description", 500},
    {"Email", 254},
    {"Phone", 32},
    {"CountryName", kMostKeyCharacters},
    {"DataName", kMostKeyCharacters},
    {"GameEventName", kMostKeyCharacters},
    {"EventName", kMostKeyCharacters},
    {"UserEventName", kMostKeyCharacters},
    {"ReferenceEventNames", kMostKeyCharacters},
    {"attr_name", kMostKeyCharacters},
    {"field_name", kMostKeyCharacters},
    {"object_id", kMostKeyCharacters},
    {"attr_value", SIZE_MAX},
};

size_t MostCharactersOf(std::string_view field) {
    const auto* found = std::ranges::find(kMostCharacters, field, &Bound::first);
    return found == std::end(kMostCharacters) ? kMostDetailCharacters : found->second;
}

// A list's entries take its own limit; a record's members, theirs.
void RequireShort(std::string_view name, const Json& field) {
    if (field.IsString()) {
        const size_t most = MostCharactersOf(name);
        const std::string& text = field.AsString();
        if (text.size() > most && static_cast<size_t>(std::ranges::count_if(text, [](char byte) {
                                      return (byte & 0xC0) != 0x80;
                                  })) > most) {
            throw ApiRefusal(ApiErrorCode::MissingRequiredField,
                             fmt::format("{} is longer than {} characters", name, most));
        }
    } else if (field.IsArray()) {
        for (const Json& entry : field.AsArray()) {
            RequireShort(name, entry);
        }
    } else if (field.IsObject()) {
        for (const auto& [member, value] : field.AsObject()) {
            RequireShort(member, value);
        }
    }
}

// A fraction given for a whole number would be rounded, and stored as if it had been asked for:
// what the field took is set beside what was given.
void RequireWhole(std::string_view name, const Json& given, const Json& taken) {
    if (given.IsArray() && taken.IsArray()) {
        for (size_t i = 0; i < std::min(given.Size(), taken.Size()); ++i) {
            RequireWhole(name, given[i], taken[i]);
        }
    } else if (given.IsObject() && taken.IsObject()) {
        for (const auto& [member, value] : given.AsObject()) {
            RequireWhole(member, value, taken[member]);
        }
    } else if (taken.IsInt() && !given.IsInt()) {
        const std::optional<double> number = given.IsString()
                                                 ? ParseNumber<double>(given.AsString())
                                             : given.IsNumber() ? std::optional(given.AsDouble())
                                                                : std::nullopt;
        if (number && *number != std::trunc(*number)) {
            throw ApiRefusal(ApiErrorCode::MissingRequiredField,
                             fmt::format("{} is not a whole number", name));
        }
    }
}

}  // namespace

ApiRequest ApiRequest::FromJson(std::string_view body) {
    ApiRequest request;
    request._fields = Json::Parse(body).value_or(Json());
    if (!request._fields.IsObject()) {
        throw ApiRefusal(ApiErrorCode::ErrorGeneric, "The body is not a JSON object");
    }
    return request;
}

ApiRequest ApiRequest::FromForm(std::vector<HttpFormPart> parts) {
    ApiRequest request;
    for (HttpFormPart& part : parts) {
        if (part.name == kFilePart) {
            request._file = std::move(part.bytes);
        } else {
            request._fields.Set(part.name, std::move(part.bytes));
        }
    }
    return request;
}

std::string ApiRequest::FilledText(std::string_view name) const {
    std::string text = Text(name);
    Require(!text.empty(), name);
    return text;
}

int ApiRequest::Whole(std::string_view name, int fallback, int least, int most) const {
    const Json& field = _fields[name];
    if (field.IsNull()) {
        return fallback;
    }
    std::optional<int64_t> whole;
    if (field.IsInt()) {
        whole = field.AsInt64();
    } else if (field.IsString()) {
        whole = ParseNumber<int64_t>(field.AsString());
    }
    Require(whole && *whole >= least && *whole <= most, name);
    return static_cast<int>(*whole);
}

std::vector<UserData> ApiRequest::Rows(std::string_view name) const {
    RequireAtMost(name, kMostRows);
    auto rows = Get<std::vector<UserData>>(name);
    for (const UserData& row : rows) {
        Require(!row.attr_name.empty(), name);
    }
    return rows;
}

const std::string& ApiRequest::File() const {
    Require(!_file.empty(), kFilePart);
    return _file;
}

void ApiRequest::Require(bool isFine, std::string_view name) {
    if (!isFine) {
        throw ApiRefusal(ApiErrorCode::MissingRequiredField,
                         std::string(name) + " is missing or malformed");
    }
}

void ApiRequest::RequireAtMost(std::string_view name, size_t most) const {
    const Json& field = _fields[name];
    if (field.IsArray() && field.Size() > most) {
        throw ApiRefusal(ApiErrorCode::MissingRequiredField,
                         fmt::format("{} may hold at most {} entries", name, most));
    }
}

void ApiRequest::Read(std::string_view name, FieldValue value) const {
    // Each element of a list grows into a whole record, so its length is bounded as well.
    constexpr size_t kMaxListLength = 20'000;
    const Json& field = _fields[name];
    Require(field.IsNull() || (field.Size() <= kMaxListLength && FieldFromJson(field, value)),
            name);
    RequireShort(name, field);
    if (!field.IsNull()) {
        RequireWhole(name, field, FieldToJson(value));
    }
}

}  // namespace snug
