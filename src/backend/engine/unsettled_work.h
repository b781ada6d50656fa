#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/save_store.h"

// Work that the backend was asked for and has not yet answered, kept in the save store so that
// neither a lost answer nor the end of the game loses it. A record is written through before its
// request goes, and removed only once the backend has said what it did; until then the work is
// sent again, or asked after, at the next chance. Each record is one key of its own:
//
// | key                            | value                                  | settled by |
// |--------------------------------|----------------------------------------|-----------------------|
// | `GameEngineUnsettledDeletion`  | the id of the account being deleted    | the deletion's
// answer, or a login that finds the account, or is refused as a deleted one's | |
// `GameEngineUnsettledRetirement`| a merged device account: `RetiredAccount` as JSON, enciphered |
// the deletion's answer, or the backend's refusal of its session, which the deletion ends |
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
