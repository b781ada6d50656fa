/*
 * Converts between instants, calendar fields and patterned text, and keeps the one clock of the
 * process. Text is read field by field into a `CalendarTime`, checked against the calendar, then
 * made into ticks by the C library; writing takes the opposite way through `BrokenDown`. The clock
 * rests on two atomics: a flag, and a tick count whose meaning depends on that flag.
 */
#include "platform/core/clock.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/text.h"

namespace snug {
namespace {

// From 0001-01-01 to 1970-01-01: 719,162 days of 86,400 seconds. It joins the C library's count to
// the ticks.
constexpr int64_t kUnixEpochSeconds = 62'135'596'800;
constexpr int64_t kTicksPerMillisecond = DateTime::kTicksPerSecond / 1000;

// The pointer to member lets one table serve both `Parse`, which writes the number, and `Format`,
// which reads it.
struct PatternField {
    std::string_view letters;
    int CalendarTime::*member;
};

// Null means that the pattern's next character stands for itself. Case matters: MM is the month
// and mm the minute. No entry begins another, so their order in the table is free.
const PatternField* FieldAt(std::string_view pattern) {
    static constexpr PatternField kFields[] = {
        {"yyyy", &CalendarTime::year},      {"MM", &CalendarTime::month},
        {"dd", &CalendarTime::day},         {"HH", &CalendarTime::hour},
        {"mm", &CalendarTime::minute},      {"ss", &CalendarTime::second},
        {"fff", &CalendarTime::millisecond}};
    for (const PatternField& field : kFields) {
        if (pattern.starts_with(field.letters)) {
            return &field;
        }
    }
    return nullptr;
}

std::tm BrokenDown(DateTime time, Zone zone) {
    const std::time_t seconds = time.ticks / DateTime::kTicksPerSecond - kUnixEpochSeconds;
    std::tm parts{};
    (zone == Zone::Utc ? gmtime_r : localtime_r)(&seconds, &parts);
    return parts;
}

// The ranges come before the chrono check because chrono's month and day keep only small values,
// and a month of 257 could pass for 1. The chrono check then refuses what ranges cannot, such as
// 30 February.
bool IsOnCalendar(const CalendarTime& time) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    return within(time.year, 1, 9999) && within(time.month, 1, 12) && within(time.day, 1, 31) &&
           (std::chrono::year(time.year) / time.month / time.day).ok() &&
           within(time.hour, 0, 23) && within(time.minute, 0, 59) && within(time.second, 0, 59) &&
           within(time.millisecond, 0, 999);
}

std::atomic<bool> isSimulated = false;
// The whole time while simulated; otherwise how far the clock runs ahead of the real one.
std::atomic<int64_t> addedTicks = 0;

}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime{kUnixEpochSeconds * kTicksPerSecond}.AddSeconds(seconds);
}

std::optional<DateTime> DateTime::From(const CalendarTime& time, Zone zone) {
    if (!IsOnCalendar(time)) {
        return std::nullopt;
    }
    std::tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    // Negative leaves it to `mktime` to find out whether summer time holds on that date; zero
    // would claim standard time all year.
    parts.tm_isdst = -1;
    const int64_t seconds = zone == Zone::Utc ? timegm(&parts) : std::mktime(&parts);
    return DateTime{(seconds + kUnixEpochSeconds) * kTicksPerSecond +
                    time.millisecond * kTicksPerMillisecond};
}

// Equal lengths let one index serve both text and pattern. "2024-03-05" against "yyyy-MM-dd" gives
// 2024, 3 and 5; fields that the pattern leaves out keep their defaults, here midnight.
std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern,
                                        Zone zone) {
    if (text.size() != pattern.size()) {
        return std::nullopt;
    }
    CalendarTime time;
    for (size_t at = 0; at < pattern.size();) {
        if (const PatternField* field = FieldAt(pattern.substr(at))) {
            const auto digits = ParseNumber<unsigned>(text.substr(at, field->letters.size()));
            if (!digits) {
                return std::nullopt;
            }
            time.*field->member = static_cast<int>(*digits);
            at += field->letters.size();
        } else if (text[at] == pattern[at]) {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    return From(time, zone);
}

double DateTime::UnixSeconds() const {
    return SecondsSince(FromUnixSeconds(0));
}

CalendarTime DateTime::In(Zone zone) const {
    const std::tm parts = BrokenDown(*this, zone);
    // Taken from the ticks, since `tm` stops at seconds: a remainder of 1,234,567 ticks is 123
    // milliseconds.
    const auto millisecond = static_cast<int>(ticks % kTicksPerSecond / kTicksPerMillisecond);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
            parts.tm_min,         parts.tm_sec,     millisecond};
}

int DateTime::DayOfYear(Zone zone) const {
    return BrokenDown(*this, zone).tm_yday + 1;
}

// The length of `text` is also the place in the pattern, so each step must add just as many
// characters as it uses up. Zeros pad a short number, as 5 to "05", and the cut keeps a long one
// to its width.
std::string DateTime::Format(std::string_view pattern, Zone zone) const {
    const CalendarTime time = In(zone);
    std::string text;
    while (text.size() < pattern.size()) {
        if (const PatternField* field = FieldAt(pattern.substr(text.size()))) {
            const size_t width = field->letters.size();
            text += fmt::format("{:0{}}", time.*field->member, width).substr(0, width);
        } else {
            text += pattern[text.size()];
        }
    }
    return text;
}

// Rounds to the nearest tick, so that 0.5 adds 5,000,000.
DateTime DateTime::AddSeconds(double seconds) const {
    return {ticks + std::llround(seconds * kTicksPerSecond)};
}

// Subtracts as integers first, which keeps short spans exact where two large doubles would lose
// digits. Negative when `earlier` is in fact later.
double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
}

namespace Clock {

DateTime Now() {
    if (isSimulated) {
        return {addedTicks};
    }
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return {DateTime::FromUnixSeconds(0).ticks + addedTicks +
            std::chrono::duration_cast<Ticks>(sinceEpoch).count()};
}

void Simulate(DateTime start) {
    addedTicks = start.ticks;
    isSimulated = true;
}

bool IsSimulated() {
    return isSimulated;
}

void Advance(double seconds) {
    // From the zero date, the ticks of the sum are just the seconds converted. This moves a real
    // clock ahead too.
    addedTicks += DateTime().AddSeconds(seconds).ticks;
}

}  // namespace Clock
}  // namespace snug
