#include "server/api/api_request.h"

#include "platform/core/text.h"

namespace snug {
namespace {

constexpr std::string_view kFilePart = "UploadedFile";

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
}

}  // namespace snug
