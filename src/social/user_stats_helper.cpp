/*
 * Answers questions about users' stat points from a cache in memory and fills that cache from the
 * backend. GetUserStatPoint picks the source by network, age and `enforce`; each backend read
 * passes through GetUserStatPointFromServer, which updates the cache before it calls back. Changes
 * made offline go both into the cached point and onto a pending list.
 */
#include "social/user_stats_helper.h"

#include "backend/cache/runtime_parameters.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/tarn_adaptor.h"
#include "model/util/array_helper.h"
#include "platform/core/runtime.h"
#include "platform/io/device.h"

namespace snug {

UserStatsHelper& UserStatsHelper::GetInstance() {
    return Runtime::Service<UserStatsHelper>();
}

// User "42" and field "wins" give "42_wins". Reads and writes of the cache all build their keys
// here, so they agree.
std::string UserStatsHelper::GetKey(const std::string& userId, const std::string& fieldName) {
    return userId + "_" + fieldName;
}

// Gives a copy, so changing the result leaves the cache as it was.
std::optional<UserStatPoint> UserStatsHelper::GetFromLocalMem(const std::string& userId,
                                                              const std::string& fieldName) const {
    const auto cached = _userStatCache.find(GetKey(userId, fieldName));
    return cached == _userStatCache.end() ? std::nullopt : std::optional(cached->second);
}

void UserStatsHelper::GetUserStatPoint(const std::string& userId, const std::string& fieldName,
                                       bool enforce, ApiResult<UserStatPoint> onSuccess,
                                       ApiCodeError onError, ApiAction onTimeout) {
    const bool isOnline = Device::Get().isNetworkReachable;
    const std::optional<UserStatPoint> cached = GetFromLocalMem(userId, fieldName);
    if (cached && !(enforce && isOnline)) {
        // A stale point is still given at once, and the refresh only serves later calls: a point
        // synched 8 seconds ago is past the limit of 5, so a request goes out while the caller
        // gets the old value.
        if (isOnline && Clock::Now().SecondsSince(cached->lastSynchTime) > syncDuration) {
            GetUserStatPointFromServer(userId, {fieldName}, {});
        }
        CallIfGiven(onSuccess, *cached);
    } else if (isOnline) {
        // The answer holds all of the user's points, so the one asked for is picked out by its
        // field name.
        const auto pick = [fieldName, onSuccess](const std::vector<UserStatPoint>& points) {
            if (const UserStatPoint* point =
                    FindBy(points, &UserStatPoint::field_name, fieldName)) {
                CallIfGiven(onSuccess, *point);
            }
        };
        GetUserStatPointFromServer(userId, {fieldName}, pick, std::move(onError),
                                   std::move(onTimeout));
    }
}

void UserStatsHelper::GetUserStatPointFromServer(const std::string& userId,
                                                 const std::vector<std::string>& /*fields*/,
                                                 ListResult<UserStatPoint> onCompleteCallback,
                                                 ApiCodeError onError, ApiAction onTimeout) {
    const auto keep = [this, userId, onCompleteCallback](const std::vector<UserStatPoint>& points) {
        for (const UserStatPoint& point : points) {
            // Replaces the cached point whole, along with changes added to it offline. Only the
            // cached copy gets the new time; the points passed on keep theirs. A failed request
            // never comes here, so the old time stays and the next online call asks again.
            UserStatPoint& cached = _userStatCache[GetKey(userId, point.field_name)] = point;
            cached.lastSynchTime = Clock::Now();
        }
        SetUserStats(points);
        CallIfGiven(onCompleteCallback, points);
    };
    TarnAdaptor::GetUserStatPoint(userId, keep, std::move(onError), std::move(onTimeout));
}

void UserStatsHelper::SetUserStats(std::vector<UserStatPoint> userStats) {
    // Each call makes a new shared list, so code that still holds the former one does not see it
    // change.
    RuntimeParameters::GetInstance().SetParam(
        TarnEngineSettings::GAME_ENGINE_USER_STAT_POINTS,
        std::make_shared<std::vector<UserStatPoint>>(std::move(userStats)));
}

void UserStatsHelper::AddUserStatPoint(const std::string& userId, const std::string& fieldName,
                                       int delta, ApiResult<UserStatPoint> /*onCompleteCallback*/,
                                       ApiError /*onError*/, ApiAction /*onTimeout*/) {
    if (Device::Get().isNetworkReachable) {
        return;
    }
    UserStatPoint change(fieldName, 0, "");
    change.user_id = userId;
    if (const auto cached = _userStatCache.find(GetKey(userId, fieldName));
        cached != _userStatCache.end()) {
        // The old value is copied before the cached point changes. With 10 cached and a delta of
        // 3, the change starts from 10 and the cached point becomes 13; a second delta of 2 then
        // starts from 13. In the other order the 3 would count twice in the first entry. Without a
        // cached point the change starts from 0.
        change.SetValue(cached->second.GetFloat());
        cached->second.AddValue(delta);
    }
    // Each pending entry carries its own change only, so that sending them all counts none twice.
    change.AddValue(delta);
    _pendingUpdateList.push_back(std::move(change));
}

void UserStatsHelper::AddUserStatPointToServer(std::string userId,
                                               std::vector<UserStatPoint> userStatDelta,
                                               ListResult<UserStatPoint> onCompleteCallback,
                                               ApiError onError, ApiAction onTimeout) {
    // The cache is not touched here; the new values show in it after the next read from the
    // backend.
    TarnAdaptor::AddUserStatPoint(std::move(userId), std::move(userStatDelta),
                                  std::move(onCompleteCallback), std::move(onError),
                                  std::move(onTimeout));
}

}  // namespace snug
