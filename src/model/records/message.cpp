/*
 * Converts the receivers of a message between a list of ids and one comma-separated string.
 */
#include "model/records/message.h"

#include <fmt/format.h>

#include "platform/core/text.h"

namespace snug {

std::vector<std::string> Message::GetReceiverId() const {
    std::vector<std::string> ids;
    for (const std::string_view piece : Split(receiver_ids, ',')) {
        // Blank pieces are dropped, so "12, ,34" yields "12" and "34", and an empty string yields
        // no ids.
        if (!Trim(piece).empty()) {
            ids.emplace_back(Trim(piece));
        }
    }
    return ids;
}

void Message::SetReceiverIds(const std::vector<std::string>& userIds) {
    receiver_ids = fmt::format("{}", fmt::join(userIds, ","));
}

}  // namespace snug
