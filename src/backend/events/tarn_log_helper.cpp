/*
 * Collects action records in one list per record type, in memory and in the save store, until a
 * sender removes them. A saved list of logger IDs tells the next run which lists to load. To send
 * a log, take EndOf, send the entries, then pass that place to RemoveUpTo: entries logged in the
 * meantime lie beyond it and survive.
 */
#include "backend/events/tarn_log_helper.h"

#include <algorithm>

#include "backend/api/api_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/tarn_engine.h"
#include "platform/core/runtime.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr const char* kLookupKey = TarnEngineSettings::GAME_ENGINE_ACTION_LOGS_KEY_LOOKUP;
constexpr int kSendsSkipped = 3;

}  // namespace

TarnLogHelper& TarnLogHelper::GetInstance() {
    return Runtime::Service<TarnLogHelper>();
}

std::string TarnLogHelper::LoggerID(std::string_view typeName) {
    return std::string(TarnEngineSettings::GAME_ENGINE_ACTION_LOGS).append("_").append(typeName);
}

void TarnLogHelper::LoadActionLogCache() {
    actionLogsKeyLookup = SaveStore::Get().Load(kLookupKey, std::vector<std::string>());
    for (const std::string& loggerId : actionLogsKeyLookup) {
        cachedActionLog.emplace(loggerId,
                                SaveStore::Get().Load(loggerId, std::vector<ActionLog>()));
    }
}

void TarnLogHelper::AddLogger(const std::string& loggerId) {
    // Only a new ID gets past this line, which keeps the lookup list free of duplicates.
    if (!cachedActionLog.try_emplace(loggerId).second) {
        return;
    }
    actionLogsKeyLookup.push_back(loggerId);
    // Saved at once, because a later run finds a log only through this list.
    SaveStore::Get().Save(kLookupKey, actionLogsKeyLookup);
    TarnEngine::instance->apiCounter.try_emplace(ApiSettings::kActionLogThrottle + loggerId, 0,
                                                 kSendsSkipped);
}

const std::vector<ActionLog>& TarnLogHelper::GetLogger(const std::string& loggerId) {
    AddLogger(loggerId);
    return cachedActionLog[loggerId];
}

void TarnLogHelper::LogAction(const BaseModel& actionData) {
    const std::string loggerId = LoggerID(actionData.TypeName());
    AddLogger(loggerId);
    const DateTime now = Clock::Now();
    // Its sequence is the local date and time read as a decimal number: 5 March at 14:07:09 gives
    // 305140709. Records of the same second share it.
    ActionLog& entry = cachedActionLog[loggerId].emplace_back();
    // With the year it would not fit; `action_date` has that.
    entry.sequence = std::stoi(now.Format("MMddHHmmss", Zone::Local));
    entry.action_date = now.Format("dd-MM-yyyy", Zone::Local);
    entry.action_detail = actionData.ToJson();
    SaveActionsLogs(loggerId, cachedActionLog[loggerId]);
}

void TarnLogHelper::ClearLogger(const std::string& loggerId) {
    // EndOf creates the list if there is none, so the lookup with `at` in RemoveUpTo finds it.
    RemoveUpTo(loggerId, EndOf(loggerId));
}

void TarnLogHelper::SaveActionsLogs(const std::string& loggerId,
                                    const std::vector<ActionLog>& actionLogs) {
    SaveStore::Get().Save(loggerId, actionLogs);
}

int64_t TarnLogHelper::EndOf(const std::string& loggerId) {
    // With 5 entries removed so far and 3 left, the place is 8. If 2 more go and 4 arrive,
    // RemoveUpTo with 8 takes just 1. The removed counts start at 0 in each run, so a place means
    // nothing in the next one.
    return _removedCounts[loggerId] + std::ssize(GetLogger(loggerId));
}

void TarnLogHelper::RemoveUpTo(const std::string& loggerId, int64_t end) {
    std::vector<ActionLog>& entries = cachedActionLog.at(loggerId);
    int64_t& removed = _removedCounts[loggerId];
    // A place that was already passed removes nothing, and one beyond the end removes no more than
    // there is.
    const int64_t count = std::clamp<int64_t>(end - removed, 0, std::ssize(entries));
    entries.erase(entries.begin(), entries.begin() + count);
    removed += count;
    SaveActionsLogs(loggerId, entries);
}

}  // namespace snug
