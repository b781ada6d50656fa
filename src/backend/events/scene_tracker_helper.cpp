/*
 * Adds up the seconds spent on each screen in a list that lives in the runtime parameters and the
 * cache. AddScreenTime expects to be called over and over with the current screen: each call
 * measures the time since the one before, from the cached name and timestamp. Call
 * LoadSceneCacheListData first, so that the totals of earlier runs are there to add to.
 */
#include "backend/events/scene_tracker_helper.h"

#include <algorithm>

#include "backend/cache/tarn_cache_helper.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/events/tally.h"
#include "backend/tarn_engine.h"

namespace snug {
namespace {

constexpr const char* kTimesKey = TarnEngineSettings::GAME_ENGINE_SCREEN_TIME_CACHE;
constexpr const char* kLastScreenKey = TarnEngineSettings::GAME_ENGINE_LAST_SCREEN;
constexpr const char* kLastTimeKey = TarnEngineSettings::GAME_ENGINE_LAST_SCREEN_TIMESTAMP;
constexpr double kLongestStep = 1;

}  // namespace

SceneTrackerHelper::ScreenTimes SceneTrackerHelper::LoadSceneCacheListData() {
    // These two results are dropped on purpose: the calls are for their effect on the cache, where
    // AddScreenTime looks up both values.
    TarnCacheHelper::LoadCacheData<std::string>(kLastScreenKey);
    TarnCacheHelper::LoadCacheData<DateTime>(kLastTimeKey);
    return TarnCacheHelper::LoadList<CacheScreenTime>(kTimesKey);
}

SceneTrackerHelper::ScreenTimes SceneTrackerHelper::GetCacheScreenTimes() {
    return RuntimeParameters::GetInstance().GetParam<ScreenTimes>(kTimesKey);
}

void SceneTrackerHelper::SaveSceneCacheListData(const ScreenTimes& data,
                                                std::string_view cacheName) {
    TarnCacheHelper::SaveCacheData(data, cacheName);
}

void SceneTrackerHelper::AddScreenTime(const std::string& currentScene) {
    // The timestamp is left to age while the application is inactive; ResetScreenTime renews it
    // before counting goes on.
    if (!TarnEngine::instance->isAppActive) {
        return;
    }
    ScreenTimes times = GetCacheScreenTimes();
    if (!times) {
        times = std::make_shared<std::vector<CacheScreenTime>>();
    }
    const DateTime now = Clock::Now();
    // Stays 0 when the screen has changed, so the new screen gets its entry but the gap between
    // the two calls counts for neither.
    double seconds = 0;
    if (TarnCacheHelper::GetCacheData<std::string>(kLastScreenKey) == currentScene) {
        // Name and time are saved together below, so a matching name is expected to have a time
        // beside it.
        seconds = now.SecondsSince(TarnCacheHelper::GetCacheData<DateTime>(kLastTimeKey).value());
    }
    // With the last call 0.4 seconds ago this adds 0.4; after a stall of 30 seconds it adds 1.
    AddToTally(*times, currentScene, std::min(seconds, kLongestStep));
    SaveSceneCacheListData(times, kTimesKey);
    TarnCacheHelper::SaveCacheData(currentScene, kLastScreenKey);
    TarnCacheHelper::SaveCacheData(now, kLastTimeKey);
}

void SceneTrackerHelper::ResetScreenTime() {
    // Without a fresh timestamp the first step after a pause would count time spent away.
    TarnCacheHelper::SaveCacheData(Clock::Now(), kLastTimeKey);
    TarnEngine::instance->isAppActive = true;
}

std::string SceneTrackerHelper::ConvertCacheScreenJson() {
    const ScreenTimes times = GetCacheScreenTimes();
    return times ? TallyToJson(*times, TarnEngineSettings::GAME_ENGINE_SCREEN_TIME_CACHE_PREFIX)
                 : "";
}

}  // namespace snug
