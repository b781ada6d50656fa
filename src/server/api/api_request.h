#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend/api/api_error_code.h"
#include "model/records/user_data.h"
#include "platform/core/enum.h"
#include "platform/io/http.h"

namespace snug {

// Ends an operation with an error status, and undoes whatever it had changed.
struct ApiRefusal : std::runtime_error {
    ApiRefusal(ApiErrorCode code, const std::string& why) : runtime_error(why), status(code) {}

    ApiErrorCode status;
};

// What one request may list: names, ids, stat points or rows. None of the game's own requests
// comes near it, and it keeps each request's hold on the data short.
constexpr size_t kMostListed = 100;
constexpr size_t kMostRows = 200;

// The fields of a request, whether it came as JSON or as a form. Whatever is malformed, or missing
// and without a fallback, is refused.
class ApiRequest {
public:
    static ApiRequest FromJson(std::string_view body);
    static ApiRequest FromForm(std::vector<HttpFormPart> parts);

    template <class T>
    T Get(std::string_view name, T fallback) const {
        Read(name, FieldValue::Of(fallback));
        return fallback;
    }

    template <class T>
    T Get(std::string_view name) const {
        Require(!_fields[name].IsNull(), name);
        return Get(name, T{});
    }

    // A whole number from `least` to `most`, as a number or a text. A fraction is refused, where
    // `Get` would round it.
    int Whole(std::string_view name, int fallback, int least, int most) const;
    // A member of the enumeration, by its number.
    template <NamedEnum E>
    E Member(std::string_view name, E fallback) const {
        using Limits = std::numeric_limits<int>;
        const auto value =
            static_cast<E>(Whole(name, static_cast<int>(fallback), Limits::min(), Limits::max()));
        Require(std::ranges::find(EnumValues<E>(), value) != EnumValues<E>().end(), name);
        return value;
    }

    // At most `most` entries; a longer list is refused, with a reason that names the bound. A
    // missing one is refused too, unless it may be missing, when it is empty.
    template <class T>
    std::vector<T> List(std::string_view name, size_t most, bool mayBeMissing = false) const {
        RequireAtMost(name, most);
        return mayBeMissing ? Get<std::vector<T>>(name, {}) : Get<std::vector<T>>(name);
    }

    template <NamedEnum E>
    E Member(std::string_view name) const {
        Require(!_fields[name].IsNull(), name);
        return Member(name, E{});
    }
    // A member of a plain enumeration, by its number: from the first, 0, to `last`.
    template <class E>
    requires std::is_enum_v<E> E Among(std::string_view name, E fallback, E last)
    const {
        return static_cast<E>(Whole(name, static_cast<int>(fallback), 0, static_cast<int>(last)));
    }
    template <class E>
    requires std::is_enum_v<E> E Among(std::string_view name, E last)
    const {
        Require(!_fields[name].IsNull(), name);
        return Among(name, E{}, last);
    }

    // "" when it is missing.
    std::string Text(std::string_view name) const { return Get<std::string>(name, ""); }
    std::string FilledText(std::string_view name) const;
    // At most `kMostRows`, and each has a name.
    std::vector<UserData> Rows(std::string_view name) const;
    // The form's "UploadedFile", which is not empty.
    const std::string& File() const;

    // Refuses the request, naming the field, unless it is fine.
    static void Require(bool isFine, std::string_view name);

private:
    void RequireAtMost(std::string_view name, size_t most) const;
    void Read(std::string_view name, FieldValue value) const;

    Json _fields;
    std::string _file;
};

// A record, or a list of them, as part of a reply.
template <class T>
Json JsonOf(const T& value) {
    return FieldToJson(FieldValue::Of(value));
}

// A reply of one field, in the shape of the client's record of it.
template <class Reply, class Value>
Json ReplyOf(Value Reply::*field, Value value) {
    Reply reply;
    reply.*field = std::move(value);
    return JsonOf(reply);
}

}  // namespace snug
