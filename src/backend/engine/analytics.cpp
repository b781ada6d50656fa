#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/events/tarn_log_helper.h"
#include "backend/records/event_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"

namespace snug {
namespace {

// A new player's events are never held back: what they do first is the most telling.
constexpr int kFirstThrottledVersion = 100;

bool SendsUsageData(const EngineSettings& settings) {
    return settings.isWorkingOnline && !settings.resetUserDataOnStart;
}

}  // namespace

void TarnEngine::OnEvent(TarnEventType type, const std::string& eventDetail) {
    OnEvent(type, eventDetail, "", EventTargetOption::Tarn);
}

void TarnEngine::OnEvent(TarnEventType type, const std::string& eventDetail, int eventValue) {
    OnEvent(type, eventDetail, std::to_string(eventValue), EventTargetOption::Tarn);
}

void TarnEngine::OnEvent(TarnEventType type, const std::string& eventDetail,
                         const std::string& eventValue, EventTargetOption sendOption) {
    ApiUtils::Log("OnEvent: {}", EnumName(type));
    TarnEventHelper::GetInstance().OnEvent(
        type, [this] { SendUserEventsToTarn(); }, eventDetail, eventValue, sendOption);
}

void TarnEngine::OnEvent(const std::string& type, const std::string& eventDetail,
                         const std::string& eventValue, EventTargetOption sendOption) {
    ApiUtils::Log("OnEvent: {}", type);
    TarnEventHelper::GetInstance().OnEvent(
        type, [this] { SendUserEventsToTarn(); }, eventDetail, eventValue, sendOption);
}

void TarnEngine::OnEvent(TarnEventType type, const BaseModel& /*obj*/) {
    ApiUtils::Log("OnEvent: {}", EnumName(type));
    TarnEventHelper::GetInstance().AddEventToCache(EnumName(type), "", "");
    TarnEventHelper::GetInstance().AddEventCounter(EnumName(type));
    SendUserEventsToTarn();
}

void TarnEngine::SendUserEventsToTarn() {
    if (!SendsUsageData(settings) || !_isLogin) {
        return;
    }
    if (!IsSendable(ApiSettings::kEventListThrottle) && LocalVersion() >= kFirstThrottledVersion) {
        return;
    }
    const DateTime now = Clock::Now();
    const int minSeconds =
        GetApplicationDataItemInt(TarnEngineSettings::GAME_ENGINE_MIN_USER_DATA_UPDATE_DURATION);
    ApiUtils::Log("Update Duration: {}", minSeconds);
    const auto events = TarnEventHelper::GetInstance().GetTarnEventsList();
    if (now.SecondsSince(_lastEventSent) <= minSeconds || !events) {
        return;
    }
    ApiUtils::Log("Event can be sent");
    ApiUtils::Log("Size of Event queue: {}", events->size());
    _lastEventSent = now;

    // Another batch in flight may clear some of these first, so the end is remembered, not a count.
    const auto clearSent = [this, end = _clearedEventCount + std::ssize(*events)] {
        ApiUtils::Log("Clear cache log");
        ClearCachedEvent(static_cast<int>(end - _clearedEventCount));
    };
    TarnAdaptor::SendUserEventList(*events, clearSent, {},
                                   TimeoutOf(ApiSettings::API_SEND_USER_EVENT_LIST));
}

void TarnEngine::SendEventsBeforeLeaving() {
    const auto events = TarnEventHelper::GetInstance().GetTarnEventsList();
    if (events && !events->empty() && SendsUsageData(settings) && _isLogin) {
        TarnAdaptor::SendUserEventList(*events, {}, {},
                                       TimeoutOf(ApiSettings::API_SEND_USER_EVENT_LIST));
    }
    DropQueuedEvents();
}

// A batch in flight then clears nothing: its events are no longer at the head of the cache. The
// action logs go too; they are sent only under a session.
void TarnEngine::DropQueuedEvents() {
    if (const auto events = TarnEventHelper::GetInstance().GetTarnEventsList()) {
        ClearCachedEvent(static_cast<int>(events->size()));
    }
    TarnLogHelper& logs = TarnLogHelper::GetInstance();
    for (const std::string& loggerId : std::vector(logs.actionLogsKeyLookup)) {
        logs.ClearLogger(loggerId);
    }
}

void TarnEngine::ClearCachedEvent(int numberOfEvents) {
    TarnEventHelper& helper = TarnEventHelper::GetInstance();
    const auto events = helper.GetTarnEventsList();
    if (events && numberOfEvents > 0 && numberOfEvents <= std::ssize(*events)) {
        events->erase(events->begin(), events->begin() + numberOfEvents);
        _clearedEventCount += numberOfEvents;
        helper.SaveTarnEventsList(events);
    }
}

void TarnEngine::LogAction(const BaseModel& actionData) {
    TarnLogHelper::GetInstance().LogAction(actionData);
    SendActionLogs(TarnLogHelper::LoggerID(actionData.TypeName()));
}

void TarnEngine::SendActionLogs(const std::string& loggerId) {
    if (!SendsUsageData(settings) || !IsSendable(ApiSettings::kActionLogThrottle + loggerId)) {
        return;
    }
    TarnLogHelper& logs = TarnLogHelper::GetInstance();
    const auto clearSent = [&logs, loggerId, end = logs.EndOf(loggerId)] {
        logs.RemoveUpTo(loggerId, end);
    };
    Tell<SendGameActionLogResponse>(ApiSettings::API_SEND_GAME_USER_ACTION_LOG,
                                    SendGameUserActionLogRequest(logs.GetLogger(loggerId)),
                                    clearSent, LoggingError(),
                                    TimeoutOf(ApiSettings::API_SEND_GAME_USER_ACTION_LOG));
}

std::shared_ptr<UserValueProfile> TarnEngine::GetUserValueProfile() const {
    return TarnEventHelper::GetInstance().GetUserValueProfile();
}

}  // namespace snug
