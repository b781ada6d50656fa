#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/analytics.h"
#include "model/records/leaderboard.h"
#include "model/records/stat_points.h"
#include "platform/io/database.h"

namespace snug {

// Counts that the backend adds up: each user's stat points, the stat points of shared objects, the
// points of event objects, and each user's history of game events.
class Stats {
public:
    explicit Stats(Database& database) : _database(database) {}

    // In the order of their first change.
    std::vector<UserStatPoint> UserPoints(std::string_view userId);
    // Adds the point's `delta` to its value; a text replaces the stored one unless it is empty.
    void AddUserPoint(std::string_view userId, const UserStatPoint& change);

    // A point that has never changed is at zero.
    ObjectStatPoint ObjectPoint(std::string_view objectId, std::string_view fieldName);
    // Adds to the number of the change's type, or replaces the text.
    ObjectStatPoint AddObjectPoint(const ObjectStatPoint& change);

    // By the object's event id, type, clan id and running number.
    std::optional<EventObject> FindEventObject(const EventObject& keys);
    void SaveEventObject(const EventObject& object);

    // Keeps the newest `keep` entries of that name for the user.
    void AddHistory(std::string_view userId, const EventHistory& entry, int keep);
    // Newest first.
    std::vector<EventHistory> History(std::string_view userId, std::string_view name, int limit);

    void Bequeath(std::string_view userId, std::string_view heirId);

private:
    Database& _database;
};

}  // namespace snug
