/*
 * Sends events, stat points and event histories to the backend. Each method fills a request and
 * hands it on with its callbacks: through Tell when the caller only needs to know that it went
 * through, through Ask when part of the response is wanted. Callers may give error callbacks of
 * different shapes, which are adapted before LoggingError wraps them. No method checks its
 * arguments or returns a result; outcomes arrive through the callbacks alone.
 */
#include "backend/api/api_settings.h"
#include "backend/api/operation.h"
#include "backend/records/event_records.h"
#include "backend/tarn_adaptor.h"
#include "model/records/player_match.h"

namespace snug {

void TarnAdaptor::SendUserEventList(std::vector<TarnEvent> cachedEvent, ApiAction onSendComplete,
                                    ApiError onError, ApiAction onTimeout) {
    // The list was taken by value and moves into the request, so the caller's own events stay as
    // they are. Clearing the cache after a successful send is up to the caller, for instance in
    // onSendComplete.
    Tell<SendUserEventListResponse>(ApiSettings::API_SEND_USER_EVENT_LIST,
                                    SendUserEventListRequest(std::move(cachedEvent)),
                                    onSendComplete, LoggingError(onError), onTimeout);
}

void TarnAdaptor::SendUserEvent(const TarnEvent& t, ApiAction onSendComplete, ApiError onError,
                                ApiAction onTimeout) {
    Tell<SendUserEventResponse>(ApiSettings::API_SEND_USER_EVENT,
                                SendUserEventRequest(t.eventName, t.eventDetail, ""),
                                onSendComplete, LoggingError(onError), onTimeout);
}

void TarnAdaptor::AddUserStatPoint(std::string userId, std::vector<UserStatPoint> userStatDeltas,
                                   ApiResult<std::vector<UserStatPoint>> onCompleteCallback,
                                   ApiError onError, ApiAction onTimeout) {
    AddUserStatPointRequest request;
    request.OtherUserId = std::move(userId);
    request.UserStatPoints = std::move(userStatDeltas);
    // The member pointer picks the field of the response that is passed to onCompleteCallback, so
    // its type has to match the callback's. The error callback already has the shape that
    // LoggingError takes and needs no adapter.
    Ask(ApiSettings::API_ADD_USER_STAT_POINT, request, &AddUserStatPointResponse::user_stats,
        onCompleteCallback, LoggingError(onError), onTimeout);
}

void TarnAdaptor::GetUserStatPoint(std::string userId,
                                   ApiResult<std::vector<UserStatPoint>> onCompleteCallback,
                                   ApiCodeError onError, ApiAction onTimeout) {
    GetUserStatPointRequest request;
    request.OtherUserId = std::move(userId);
    // WithErrorCode goes inside: it turns a callback that expects a code into the common shape,
    // which LoggingError can then wrap.
    Ask(ApiSettings::API_GET_USER_STAT_POINT, request, &GetUserStatPointResponse::user_stats,
        onCompleteCallback, LoggingError(WithErrorCode(onError)), onTimeout);
}

void TarnAdaptor::AddServerObjectStatPoint(
    std::vector<ObjectStatPoint> listOfDetla,
    ApiResult<std::vector<ObjectStatPoint>> onCompleteCallback, ApiCodeError onErrorCallback,
    ApiAction onTimeout) {
    AddServerObjectStatPointRequest request;
    request.ObjectStatPoints = std::move(listOfDetla);
    // The result is the list in the response, not the one that was sent.
    Ask(ApiSettings::API_ADD_SERVER_OBJECT_STAT_POINT, request,
        &AddServerObjectStatPointResponse::ObjectStatPoints, onCompleteCallback,
        LoggingError(WithErrorCode(onErrorCallback)), onTimeout);
}

void TarnAdaptor::GetServerObjectStatPoint(
    std::vector<ObjectStatPoint> listOfDetla,
    ApiResult<std::vector<ObjectStatPoint>> onCompleteCallback, ApiCodeError onErrorCallback,
    ApiAction onTimeout) {
    GetServerObjectStatPointRequest request;
    request.ObjectStatPoints = std::move(listOfDetla);
    // Sends the same kind of list as AddServerObjectStatPoint, but to the endpoint for reading.
    // Since the parameter is a copy, the caller's points are not updated; the values come only
    // through onCompleteCallback.
    Ask(ApiSettings::API_GET_SERVER_OBJECT_STAT_POINT, request,
        &GetServerObjectStatPointResponse::ObjectStatPoints, onCompleteCallback,
        LoggingError(WithErrorCode(onErrorCallback)), onTimeout);
}

void TarnAdaptor::AddGameUserEventHistory(std::vector<std::string> userIds,
                                          const EventHistory& eventHistory, int maxHistoryRecords,
                                          ApiAction onCompleteCallback, ApiAction onErrorCallback,
                                          ApiAction onTimeout) {
    // One request carries a single history entry for all of these users, and the record limit goes
    // along unchanged.
    const AddGameUserEventHistoryRequest request(std::move(userIds), eventHistory,
                                                 maxHistoryRecords);
    // WithoutStatus lets a callback without parameters serve as the error handler, so the caller
    // learns that the call failed but not why.
    Tell<AddGameUserEventHistoryResponse>(ApiSettings::API_ADD_GAME_USER_EVENT_HISTORY, request,
                                          onCompleteCallback,
                                          LoggingError(WithoutStatus(onErrorCallback)), onTimeout);
}

void TarnAdaptor::GetGameUserEventHistory(std::string eventName, int limit,
                                          ApiResult<std::vector<EventHistory>> onCompleteCallback,
                                          ApiAction onErrorCallback, ApiAction onTimeout) {
    // The limit is passed on as given; zero or a negative number is not caught here.
    Ask(ApiSettings::API_GET_GAME_USER_EVENT_HISTORY,
        GetGameUserEventHistoryRequest(std::move(eventName), limit),
        &GetGameUserEventHistoryResponse::GameEvents, onCompleteCallback,
        LoggingError(WithoutStatus(onErrorCallback)), onTimeout);
}

void TarnAdaptor::SaveMatchInfo(std::string seasonId, const PlayerMatch& match,
                                int maxHistoryRecords) {
    std::vector<std::string> userIds;
    // The match is const, so the IDs are copied. Every side is included as it stands, without a
    // test for blank or repeated IDs.
    for (const PlayerMatchUser& side : match.users) {
        userIds.push_back(side.userId);
    }
    // The whole match travels as JSON inside one entry, which all its players then share.
    const EventHistory history(std::move(seasonId), match.ToJson(),
                               static_cast<float>(match.timestamp));
    // No callbacks are given, so the caller of SaveMatchInfo hears of neither success nor failure.
    AddGameUserEventHistory(std::move(userIds), history, maxHistoryRecords);
}

}  // namespace snug
