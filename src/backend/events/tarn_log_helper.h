#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/analytics.h"

namespace snug {

// The action logs that the backend has yet to get: one saved list for each type of record.
class TarnLogHelper {
public:
    static TarnLogHelper& GetInstance();
    // Also the key under which that type's list is saved.
    static std::string LoggerID(std::string_view typeName);

    // Brings back the logs of earlier runs; for before anything is logged.
    void LoadActionLogCache();
    // Starts a list, with its send throttle, unless there is one.
    void AddLogger(const std::string& loggerId);
    const std::vector<ActionLog>& GetLogger(const std::string& loggerId);
    void LogAction(const BaseModel& actionData);
    void ClearLogger(const std::string& loggerId);
    static void SaveActionsLogs(const std::string& loggerId,
                                const std::vector<ActionLog>& actionLogs);

    // A place in a log that stays put while entries come and go: just past its newest entry.
    int64_t EndOf(const std::string& loggerId);
    // Removes what is left of the entries before that place.
    void RemoveUpTo(const std::string& loggerId, int64_t end);

    std::vector<std::string> actionLogsKeyLookup;
    std::map<std::string, std::vector<ActionLog>> cachedActionLog;

private:
    std::map<std::string, int64_t> _removedCounts;
};

}  // namespace snug
