/*
 * Builds tree paths key by key and checks each key.
 */
#include "platform/services/realtime_database.h"

#include <algorithm>

namespace snug {

bool TreePath::IsValidKey(std::string_view key) {
    constexpr size_t kMaxKeyBytes = 768;
    // As unsigned, the bytes of non-ASCII text are above 0x7F rather than negative, so they do not
    // count as control characters.
    return !key.empty() && key.size() <= kMaxKeyBytes && key.find_first_of("/.#$[]") == key.npos &&
           std::ranges::none_of(key, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

TreePath TreePath::operator/(std::string_view key) const {
    TreePath child = *this;
    child._text.append(key).append("/");
    child._isValid &= IsValidKey(key);
    return child;
}

}  // namespace snug
