#include "model/records/analytics.h"

namespace snug {

TarnEvent::TarnEvent(TarnEventType type, std::string detail, std::string value)
    : TarnEvent(EnumName(type), std::move(detail), std::move(value)) {}

TarnEvent::TarnEvent(std::string type, std::string detail, std::string value)
    : eventName(std::move(type)), eventDetail(std::move(detail)), eventValue(std::move(value)) {}

EventCounter::EventCounter(std::string key, int value) : Key(std::move(key)), Value(value) {}

CacheScreenTime::CacheScreenTime(std::string key, double value)
    : Key(std::move(key)), Value(value) {}

EventHistory::EventHistory(std::string eventName, std::string eventDetail, float timestampFloat)
    : event_name(std::move(eventName)),
      event_details(std::move(eventDetail)),
      timestamp_float(timestampFloat) {}

}  // namespace snug
