#include "model/util/text.h"

#include <fmt/core.h>

#include "platform/core/text.h"

namespace snug {

std::string LastPathSegment(std::string_view url) {
    return std::string(Split(url, '/').back());
}

std::string OriginOf(std::string_view url) {
    const size_t scheme = url.find("://");
    return std::string(url.substr(0, url.find('/', scheme == url.npos ? 0 : scheme + 3)));
}

std::string ToValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) {
        const size_t length = Utf8CharacterLength(rest);
        valid += length > 0 ? rest.substr(0, length) : "\uFFFD";
        rest.remove_prefix(std::max<size_t>(length, 1));
    }
    return valid;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return ParseNumber<int>(text);
}

std::string FloatToText(float value) {
    return fmt::format("{:.7G}", value);
}

}  // namespace snug
