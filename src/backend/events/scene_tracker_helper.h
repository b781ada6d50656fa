#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/analytics.h"

namespace snug {

// The seconds that the application has been active on each screen, over all runs.
class SceneTrackerHelper {
public:
    using ScreenTimes = std::shared_ptr<std::vector<CacheScreenTime>>;

    static ScreenTimes LoadSceneCacheListData();
    // Null until it is loaded, or something is added.
    static ScreenTimes GetCacheScreenTimes();
    static void SaveSceneCacheListData(const ScreenTimes& data, std::string_view cacheName);

    // Adds the time since the last call for the same screen, but a second at most.
    static void AddScreenTime(const std::string& currentScene);
    // Counts from now, and counts again after the focus was lost.
    static void ResetScreenTime();
    // Empty while there is no list.
    static std::string ConvertCacheScreenJson();
};

}  // namespace snug
