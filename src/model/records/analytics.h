#pragma once

#include <optional>
#include <string>

#include "model/base/base_model.h"
#include "model/records/tarn_event_type.h"
#include "model/util/time_text.h"
#include "platform/io/save_type.h"

// What the backend client counts and logs about the player.
namespace snug {

struct TarnEvent : BaseModel {
    TarnEvent() = default;
    TarnEvent(TarnEventType type, std::string detail, std::string value);
    TarnEvent(std::string type, std::string detail, std::string value);

    std::string eventName = "OpenScreen";
    std::string eventDetail;
    std::string eventValue;
    std::string eventDate = SortableLocalTimeNow();
    SNUG_RECORD(TarnEvent, BaseModel, eventName, eventDetail, eventValue, eventDate)
};
SNUG_SAVE_TYPE(SaveType_TarnEvent, TarnEvent, eventName, eventDetail, eventDate);

// How often the event of a name has happened.
struct EventCounter : BaseModel {
    EventCounter() = default;
    EventCounter(std::string key, int value);

    std::string Key;
    int Value = 0;
    SNUG_RECORD(EventCounter, BaseModel, Key, Value)
};
SNUG_SAVE_TYPE(SaveType_EventCounter, EventCounter, Key, Value);

// The seconds spent on the screen of a name.
struct CacheScreenTime : BaseModel {
    CacheScreenTime() = default;
    CacheScreenTime(std::string key, double value);

    std::string Key;
    double Value = 0;
    SNUG_RECORD(CacheScreenTime, BaseModel, Key, Value)
};
SNUG_SAVE_TYPE(SaveType_CacheScreenTime, CacheScreenTime, Key, Value);

struct ActionLog : BaseModel {
    template <class T>
    std::optional<T> GetAction() const {
        return CreateFromJSON<T>(action_detail);
    }

    int sequence = 0;
    std::string action_date;
    std::string action_detail;
    std::string time_stamp = SortableLocalTimeNow();
    SNUG_RECORD(ActionLog, BaseModel, sequence, action_date, action_detail, time_stamp)
};
SNUG_SAVE_TYPE(SaveType_ActionLog, ActionLog, sequence, action_date, action_detail, time_stamp);

// One entry of a user's game-event history on the backend.
struct EventHistory : BaseModel {
    EventHistory() = default;
    EventHistory(std::string eventName, std::string eventDetail, float timestampFloat);

    std::string id;
    std::string event_name;
    std::string event_details;
    float timestamp_float = 0;
    SNUG_RECORD(EventHistory, BaseModel, id, event_name, event_details, timestamp_float)
};

struct PetLog : BaseModel {
    int itemId = 0;
    std::string action;
    SNUG_RECORD(PetLog, BaseModel, itemId, action)
};
SNUG_SAVE_TYPE(SaveType_PetLog, PetLog, itemId, action);

}  // namespace snug
