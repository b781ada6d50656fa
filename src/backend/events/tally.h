#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

// Lists of records with a `Key` and a number as their `Value`.
namespace snug {

// Raises every entry of that key, or appends one.
template <class Entry>
void AddToTally(std::vector<Entry>& tally, const std::string& key, decltype(Entry::Value) amount) {
    bool isKnown = false;
    for (Entry& entry : tally) {
        if (entry.Key == key) {
            entry.Value += amount;
            isKnown = true;
        }
    }
    if (!isKnown) {
        tally.emplace_back(key, amount);
    }
}

// One JSON object, spaced as the backend has always received it.
template <class Entry>
std::string TallyToJson(const std::vector<Entry>& tally, const std::string& keyPrefix) {
    std::string members;
    for (const Entry& entry : tally) {
        members += fmt::format("{}{}: {}", members.empty() ? "" : ", ",
                               Json(keyPrefix + entry.Key).Dump(), entry.Value);
    }
    return "{" + members + "}";
}

}  // namespace snug
