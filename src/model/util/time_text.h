#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"

// The forms in which records and the backend write times.
namespace snug {

constexpr std::string_view kUtcTimePattern = "yyyy-MM-ddTHH:mm:ss.fffZ";
constexpr std::string_view kSortableTimePattern = "yyyy-MM-ddTHH:mm:ss";

// In kUtcTimePattern.
std::string UtcTimeText(DateTime time);
// Reads that form, the same with points for colons, and looser ones ("2024-03-05 09:07",
// "3/5/2024 9:07:30 AM"), which are at UTC+7 unless they name a zone. Otherwise the zero date.
DateTime ParseServerTime(std::string_view text);

// The device's clock in the two patterns.
std::string UtcTimeTextNow();
std::string SortableLocalTimeNow();

}  // namespace snug
