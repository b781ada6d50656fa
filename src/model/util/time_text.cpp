#include "model/util/time_text.h"

#include <time.h>
#include <ctime>

#include <algorithm>
#include <array>

#include "platform/core/text.h"

namespace snug {
namespace {

constexpr std::string_view kPointedTimePattern = "yyyy-MM-ddTHH.mm.ss.fffZ";
constexpr long kServerZoneSeconds = 7 * 3600;
constexpr const char* kLooseDates[] = {"%m/%d/%Y", "%Y-%m-%d", "%Y/%m/%d"};
constexpr const char* kLooseTimes[] = {"T%H:%M:%S", "T%H:%M",    " %I:%M:%S %p",
                                       " %I:%M %p", " %H:%M:%S", " %H:%M"};

// Reads the first form that fits, and moves `rest` past it.
bool Consume(const char*& rest, const auto& forms, std::tm& parts) {
    for (const char* form : forms) {
        std::tm attempt = parts;
        if (const char* end = strptime(rest, form, &attempt)) {
            parts = attempt;
            rest = end;
            return true;
        }
    }
    return false;
}

double ConsumeFraction(const char*& rest) {
    const std::string_view text = rest;
    if (!text.starts_with('.')) {
        return 0;
    }
    const std::string_view fraction = text.substr(0, text.find_first_not_of("0123456789", 1));
    rest += fraction.size();
    return ParseNumber<double>(fraction).value_or(0);
}

std::optional<DateTime> ParseLoosely(const std::string& text) {
    const char* rest = text.c_str();
    std::tm parts{};
    parts.tm_gmtoff = kServerZoneSeconds;
    if (!Consume(rest, kLooseDates, parts)) {
        return std::nullopt;
    }
    Consume(rest, kLooseTimes, parts);
    const double fraction = ConsumeFraction(rest);
    if (Trim(rest) == "Z") {
        parts.tm_gmtoff = 0;  // which the zone's reader leaves as it is
    }
    Consume(rest, std::array{"%z"}, parts);
    const auto time = DateTime::From({parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                                      parts.tm_hour, parts.tm_min, parts.tm_sec});
    if (!time || *rest != '\0') {
        return std::nullopt;
    }
    return time->AddSeconds(fraction - static_cast<double>(parts.tm_gmtoff));
}

}  // namespace

std::string UtcTimeText(DateTime time) {
    return time.Format(kUtcTimePattern);
}

DateTime ParseServerTime(std::string_view text) {
    for (const std::string_view pattern : {kUtcTimePattern, kPointedTimePattern}) {
        if (const std::optional<DateTime> time = DateTime::Parse(text, pattern)) {
            return *time;
        }
    }
    return std::max(ParseLoosely(std::string(Trim(text))).value_or(DateTime()), DateTime());
}

std::string UtcTimeTextNow() {
    return UtcTimeText(Clock::Now());
}

std::string SortableLocalTimeNow() {
    return Clock::Now().Format(kSortableTimePattern, Zone::Local);
}

}  // namespace snug
