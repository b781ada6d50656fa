#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/save_store.h"

// Work that the backend was asked for and has not yet answered, kept in the save store so that
// neither a lost answer nor the end of the game loses it. A record is written through before its
// request goes, and removed only once the backend has said what it did; until then the work is
// sent again, or asked after, at the next chance. Each record is a key of its own:
//
// - `GameEngineUnsettledDeletion`: the id of the account that the player is deleting. Settled by
//   the deletion's answer, or by a login that finds the account there, or that the backend refuses
//   as the login of a deleted account's player. Meanwhile nothing is pushed.
// - `GameEngineUnsettledRetirement`: the deletion request of a device account that a merge took
//   over, enciphered as the saved user is, with the device account's session. Sent at every push
//   while logged in, and settled by any answer, a lapsed session included: the deletion ends it.
//
// Main thread only, as the save store is.
namespace snug::unsettled_work {

inline void Keep(std::string_view key, std::string value) {
    SaveStore::Get().SaveRaw(key, std::move(value));
    SaveStore::Get().Flush();
}

inline std::optional<std::string> Find(std::string_view key) {
    return SaveStore::Get().LoadRaw(key);
}

inline void Settle(std::string_view key) {
    SaveStore::Get().Delete(key);
    SaveStore::Get().Flush();
}

}  // namespace snug::unsettled_work
