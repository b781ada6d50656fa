/*
 * Carries the payloads of the event, action log, statistics and history operations, one request
 * type and one reply type to an operation. TarnAdaptor has a function for each operation, and
 * hands its caller the part of the reply that it needs. Each type lists its base and its own
 * fields in SNUG_RECORD, so a field that is added, renamed or removed has to change there too. The
 * statistics requests have no constructor with arguments and are filled field by field.
 */
#pragma once

#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/analytics.h"
#include "model/records/stat_points.h"

// Requests and replies about analytics events, logs, histories and statistics.
namespace snug {

struct SendUserEventListRequest : BaseRequest {
    SendUserEventListRequest() = default;
    // Takes the list by value and moves it in, so a caller that is done with its events can move
    // them and nothing is copied. Being explicit, it keeps a bare vector from turning into a
    // request unnoticed.
    explicit SendUserEventListRequest(std::vector<TarnEvent> eventList)
        : EventList(std::move(eventList)) {}

    std::vector<TarnEvent> EventList;
    SNUG_RECORD(SendUserEventListRequest, BaseRequest, EventList)
};

struct SendUserEventListResponse : BaseResponse {
    SNUG_RECORD(SendUserEventListResponse, BaseResponse)
};

struct SendUserEventRequest : BaseRequest {
    SendUserEventRequest() = default;
    // Three strings in a row: the compiler does not notice when two of them are swapped.
    SendUserEventRequest(std::string eventName, std::string eventDetail, std::string eventValue)
        : EventName(std::move(eventName)),
          EventDetail(std::move(eventDetail)),
          EventValue(std::move(eventValue)) {}

    std::string EventName;
    std::string EventDetail;
    std::string EventValue;
    SNUG_RECORD(SendUserEventRequest, BaseRequest, EventName, EventDetail, EventValue)
};

struct SendUserEventResponse : BaseResponse {
    SNUG_RECORD(SendUserEventResponse, BaseResponse)
};

struct SendGameUserActionLogRequest : BaseRequest {
    SendGameUserActionLogRequest() = default;
    explicit SendGameUserActionLogRequest(std::vector<ActionLog> actionList)
        : ActionList(std::move(actionList)) {}

    std::vector<ActionLog> ActionList;
    SNUG_RECORD(SendGameUserActionLogRequest, BaseRequest, ActionList)
};

// Answers SendGameUserActionLogRequest, although its own name lacks the "User", so a search for
// the request's stem does not find it.
struct SendGameActionLogResponse : BaseResponse {
    SNUG_RECORD(SendGameActionLogResponse, BaseResponse)
};

struct AddUserStatPointRequest : BaseRequest {
    std::string OtherUserId;
    std::vector<UserStatPoint> UserStatPoints;
    SNUG_RECORD(AddUserStatPointRequest, BaseRequest, OtherUserId, UserStatPoints)
};

struct AddUserStatPointResponse : BaseResponse {
    // Spelled unlike the UserStatPoints of the request, and listed in the macro with that
    // spelling.
    std::vector<UserStatPoint> user_stats;
    SNUG_RECORD(AddUserStatPointResponse, BaseResponse, user_stats)
};

struct GetUserStatPointRequest : BaseRequest {
    std::string OtherUserId;
    SNUG_RECORD(GetUserStatPointRequest, BaseRequest, OtherUserId)
};

struct GetUserStatPointResponse : BaseResponse {
    std::vector<UserStatPoint> user_stats;
    SNUG_RECORD(GetUserStatPointResponse, BaseResponse, user_stats)
};

struct AddServerObjectStatPointRequest : BaseRequest {
    std::vector<ObjectStatPoint> ObjectStatPoints;
    SNUG_RECORD(AddServerObjectStatPointRequest, BaseRequest, ObjectStatPoints)
};

struct AddServerObjectStatPointResponse : BaseResponse {
    std::vector<ObjectStatPoint> ObjectStatPoints;
    SNUG_RECORD(AddServerObjectStatPointResponse, BaseResponse, ObjectStatPoints)
};

struct GetServerObjectStatPointRequest : BaseRequest {
    // The question is put in the same element type as the answer: whole ObjectStatPoint records,
    // not bare ids.
    std::vector<ObjectStatPoint> ObjectStatPoints;
    SNUG_RECORD(GetServerObjectStatPointRequest, BaseRequest, ObjectStatPoints)
};

struct GetServerObjectStatPointResponse : BaseResponse {
    std::vector<ObjectStatPoint> ObjectStatPoints;
    SNUG_RECORD(GetServerObjectStatPointResponse, BaseResponse, ObjectStatPoints)
};

struct AddGameUserEventHistoryRequest : BaseRequest {
    AddGameUserEventHistoryRequest() = default;
    // Defined in records.cpp, because the time is turned into text there. It has no default for
    // the limit, so the 10 below holds only for a default-constructed request.
    AddGameUserEventHistoryRequest(std::vector<std::string> userList,
                                   const EventHistory& eventHistory, int maxHistoryRecords);

    std::string GameEventName;
    std::string GameEventDetail;
    // Text, not a number. It is empty, not "0", until the constructor or the caller sets it.
    std::string TimestampFloat;
    // One request names all the users who get the entry, so an event shared by several players
    // needs no request for each.
    std::vector<std::string> UserList;
    int MaxHistoryRecords = 10;
    SNUG_RECORD(AddGameUserEventHistoryRequest, BaseRequest, GameEventName, GameEventDetail,
                TimestampFloat, UserList, MaxHistoryRecords)
};

struct AddGameUserEventHistoryResponse : BaseResponse {
    SNUG_RECORD(AddGameUserEventHistoryResponse, BaseResponse)
};

struct GetGameUserEventHistoryRequest : BaseRequest {
    GetGameUserEventHistoryRequest() = default;
    GetGameUserEventHistoryRequest(std::string eventName, int limit)
        : EventName(std::move(eventName)), Limit(limit) {}

    std::string EventName;
    int Limit = 10;
    SNUG_RECORD(GetGameUserEventHistoryRequest, BaseRequest, EventName, Limit)
};

struct GetGameUserEventHistoryResponse : BaseResponse {
    // Whole EventHistory records come back, while the add request takes one apart into name,
    // detail and time.
    std::vector<EventHistory> GameEvents;
    SNUG_RECORD(GetGameUserEventHistoryResponse, BaseResponse, GameEvents)
};

}  // namespace snug
