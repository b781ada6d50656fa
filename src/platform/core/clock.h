#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace snug {

enum class Zone { Utc, Local };

// What a calendar and a clock show.
struct CalendarTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// An instant. The default is the zero date, which stands for "no time".
//
// Patterns are made of yyyy, MM, dd, HH, mm, ss and fff; any other character stands for itself.
struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // 100-nanosecond steps since 0001-01-01 00:00 UTC.
    int64_t ticks = 0;

    static DateTime FromUnixSeconds(double seconds);
    // None for a date that the calendar does not have.
    static std::optional<DateTime> From(const CalendarTime& time, Zone zone = Zone::Utc);
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern,
                                         Zone zone = Zone::Utc);

    double UnixSeconds() const;
    CalendarTime In(Zone zone) const;
    // 1 for the first of January.
    int DayOfYear(Zone zone) const;
    std::string Format(std::string_view pattern, Zone zone = Zone::Utc) const;

    DateTime AddSeconds(double seconds) const;
    double SecondsSince(DateTime earlier) const;
    auto operator<=>(const DateTime&) const = default;
};

// The device's clock: the only reader of the wall clock. Safe on any thread.
namespace Clock {

DateTime Now();
// Leaves real time for good: the clock then moves only with frames and `Advance`.
void Simulate(DateTime start);
bool IsSimulated();
void Advance(double seconds);

}  // namespace Clock
}  // namespace snug
