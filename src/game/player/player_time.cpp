/*
 * Keeps a count-down as the text of its end time, so nothing has to tick: queries compare that
 * text with the server's clock. Changes write a new end, counted either from now or from the
 * stored one.
 */
#include "game/player/player_time.h"

#include "model/base/engine_link.h"
#include "model/util/time_text.h"

namespace snug {
namespace {

DateTime Now() {
    return EngineLink::Get().serverTime();
}

double SecondsUntil(const std::string& time) {
    return ParseServerTime(time).SecondsSince(Now());
}

std::string FromNow(double seconds) {
    return UtcTimeText(Now().AddSeconds(seconds));
}

std::string Later(const std::string& time, double seconds) {
    return UtcTimeText(ParseServerTime(time).AddSeconds(seconds));
}

}  // namespace

PlayerTime::PlayerTime(std::string n, float d)
    : actionName(std::move(n)), nextTime(FromNow(0)), duration(d) {}

void PlayerTime::SetDuration(float d, bool isDeduct) {
    if (duration > 0 && !nextTime.empty()) {
        // With 60 of 100 seconds left, a new length of 50 leaves 60 * 50 / 100 = 30, or 10 with
        // `isDeduct`; a length of 150 leaves 110. The test above keeps a zero length out of the
        // division.
        nextTime = d >= duration || isDeduct ? Later(nextTime, d - duration)
                                             : FromNow(SecondsUntil(nextTime) * d / duration);
    }
    duration = d;
}

void PlayerTime::OnReset() {
    nextTime = FromNow(duration);
}

void PlayerTime::OnActive() {
    if (IsOverTime()) {
        OnReset();
    }
}

void PlayerTime::OnOver() {
    nextTime = FromNow(0);
}

void PlayerTime::AddTime(int s) {
    // Counts from the stored end and not from now, so a timer that ended long ago can still be
    // over afterwards.
    nextTime = Later(nextTime, s);
}

bool PlayerTime::IsOverTime() const {
    const std::optional<DateTime> end = DateTime::Parse(nextTime, kUtcTimePattern);
    // An empty or unreadable end counts as over.
    return !end || Now() >= *end;
}

float PlayerTime::GetTimeRemain() const {
    return static_cast<float>(std::max(0.0, SecondsUntil(nextTime)));
}

std::string PlayerTime::GetTimeTextRemain() const {
    // Added to the zero date, the remaining seconds can be read as clock fields: 125 seconds show
    // as 02:05, 3661 as 01:01:01.
    const DateTime span = DateTime().AddSeconds(std::max(0.0, SecondsUntil(nextTime)));
    return span.Format(span.In(Zone::Utc).hour > 0 ? "HH:mm:ss" : "mm:ss");
}

int PlayerTime::GetSecond() const {
    return ParseServerTime(nextTime).In(Zone::Utc).second;
}

}  // namespace snug
