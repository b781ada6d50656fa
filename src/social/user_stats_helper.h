#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/records/stat_points.h"
#include "social/operations/social_operations.h"

namespace snug {

// The client's copy of users' stat points on the backend. Main thread only.
class UserStatsHelper {
public:
    // A cached point that is older, in seconds, is refreshed when it is asked for.
    static constexpr float syncDuration = 5;

    static UserStatsHelper& GetInstance();
    static std::string GetKey(const std::string& userId, const std::string& fieldName);

    std::optional<UserStatPoint> GetFromLocalMem(const std::string& userId,
                                                 const std::string& fieldName) const;
    // From the cache, unless `enforce` asks for the backend's and there is a network. Nothing is
    // called when the user has no such point, nor offline when it is not cached.
    void GetUserStatPoint(const std::string& userId, const std::string& fieldName, bool enforce,
                          ApiResult<UserStatPoint> onSuccess, ApiCodeError onError = {},
                          ApiAction onTimeout = {});
    // Gives all of the user's points, whatever `fields` names.
    void GetUserStatPointFromServer(const std::string& userId,
                                    const std::vector<std::string>& fields,
                                    ListResult<UserStatPoint> onCompleteCallback,
                                    ApiCodeError onError = {}, ApiAction onTimeout = {});
    // Keeps the list as the runtime parameter "UserStatPoints".
    static void SetUserStats(std::vector<UserStatPoint> userStats);

    // Offline, notes the change among the pending ones. With a network it does nothing: send it
    // with `AddUserStatPointToServer`. The callbacks are never called.
    void AddUserStatPoint(const std::string& userId, const std::string& fieldName, int delta,
                          ApiResult<UserStatPoint> onCompleteCallback = {}, ApiError onError = {},
                          ApiAction onTimeout = {});
    const std::vector<UserStatPoint>& PendingUpdates() const { return _pendingUpdateList; }
    static void AddUserStatPointToServer(std::string userId,
                                         std::vector<UserStatPoint> userStatDelta,
                                         ListResult<UserStatPoint> onCompleteCallback,
                                         ApiError onError = {}, ApiAction onTimeout = {});

    // The backend has no operation for these two, so they do nothing.
    static void AddUserStatPointToServer(const std::string& /*userId*/,
                                         const std::string& /*fieldName*/, int /*delta*/,
                                         ApiResult<UserStatPoint> = {}, ApiError = {},
                                         ApiAction = {}) {}
    static void GetListUserStatPoints(const std::string& /*userId*/,
                                      const std::vector<std::string>& /*fieldNames*/,
                                      ListResult<UserStatPoint> = {}, ApiCodeError = {},
                                      ApiAction = {}) {}

private:
    std::map<std::string, UserStatPoint> _userStatCache;
    std::vector<UserStatPoint> _pendingUpdateList;
};

}  // namespace snug
