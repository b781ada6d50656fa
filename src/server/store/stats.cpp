#include "server/store/stats.h"

#include "server/store/stored_record.h"

namespace snug {
namespace {

std::string KeyOf(const EventObject& object) {
    const Json::Array parts{object.event_id, static_cast<int>(object.event_type), object.clan_id,
                            object.running_number};
    return Json(parts).Dump();
}

}  // namespace

std::vector<UserStatPoint> Stats::UserPoints(std::string_view userId) {
    std::vector<UserStatPoint> points;
    for (const SqlRow& row : _database.Query(
             "SELECT id, user, record FROM user_stats WHERE user = ? ORDER BY id", {userId})) {
        UserStatPoint& point = points.emplace_back(StoredRecord<UserStatPoint>(row.Text(2)));
        point.id = row.Text(0);
        point.user_id = row.Text(1);
    }
    return points;
}

void Stats::AddUserPoint(std::string_view userId, const UserStatPoint& change) {
    const auto found = _database.Query("SELECT record FROM user_stats WHERE user = ? AND field = ?",
                                       {userId, change.field_name});
    UserStatPoint point(change.field_name, 0, "");
    if (!found.empty()) {
        point = StoredRecord<UserStatPoint>(found[0].Text(0));
    }
    point.AddValue(change.delta);
    point.delta = 0;
    if (!change.field_value_char.empty()) {
        point.SetValue(change.field_value_char);
    }
    _database.Execute(
        "INSERT INTO user_stats (user, field, record) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (user, field) DO UPDATE SET record = ?3",
        {userId, change.field_name, point.ToJson()});
}

ObjectStatPoint Stats::ObjectPoint(std::string_view objectId, std::string_view fieldName) {
    const auto found =
        _database.Query("SELECT id, record FROM object_stats WHERE object = ? AND field = ?",
                        {objectId, fieldName});
    ObjectStatPoint point{std::string(objectId), std::string(fieldName)};
    if (!found.empty()) {
        point = StoredRecord<ObjectStatPoint>(found[0].Text(1));
        point.id = found[0].Text(0);
    }
    return point;
}

ObjectStatPoint Stats::AddObjectPoint(const ObjectStatPoint& change) {
    ObjectStatPoint point = ObjectPoint(change.object_id, change.field_name);
    switch (change.field_type) {
        case ObjectFieldType::String:
            point.SetString(change.field_value_char);
            break;
        case ObjectFieldType::Int:
            point.SetInt(BoundedSum(point.field_value_int, change.field_value_int));
            break;
        case ObjectFieldType::Float:
            point.SetFloat(point.field_value_float + change.field_value_float);
            break;
    }
    _database.Execute(
        "INSERT INTO object_stats (object, field, record) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (object, field) DO UPDATE SET record = ?3",
        {point.object_id, point.field_name, point.ToJson()});
    return ObjectPoint(change.object_id, change.field_name);
}

std::optional<EventObject> Stats::FindEventObject(const EventObject& keys) {
    const auto found =
        _database.Query("SELECT record FROM event_objects WHERE key = ?", {KeyOf(keys)});
    if (found.empty()) {
        return std::nullopt;
    }
    return StoredRecord<EventObject>(found[0].Text(0));
}

void Stats::SaveEventObject(const EventObject& object) {
    _database.Execute("REPLACE INTO event_objects (key, record) VALUES (?, ?)",
                      {KeyOf(object), object.ToJson()});
}

void Stats::AddHistory(std::string_view userId, const EventHistory& entry, int keep) {
    _database.Execute("INSERT INTO event_history (user, name, record) VALUES (?, ?, ?)",
                      {userId, entry.event_name, entry.ToJson()});
    _database.Execute(
        "DELETE FROM event_history WHERE user = ?1 AND name = ?2 AND id NOT IN "
        "(SELECT id FROM event_history WHERE user = ?1 AND name = ?2 ORDER BY id DESC LIMIT ?3)",
        {userId, entry.event_name, keep});
}

std::vector<EventHistory> Stats::History(std::string_view userId, std::string_view name,
                                         int limit) {
    std::vector<EventHistory> entries;
    for (const SqlRow& row :
         _database.Query("SELECT id, record FROM event_history WHERE user = ? AND name = ? "
                         "ORDER BY id DESC LIMIT ?",
                         {userId, name, limit})) {
        EventHistory& entry = entries.emplace_back(StoredRecord<EventHistory>(row.Text(1)));
        entry.id = row.Text(0);
    }
    return entries;
}

void Stats::Bequeath(std::string_view userId, std::string_view heirId) {
    _database.Execute("UPDATE OR IGNORE user_stats SET user = ? WHERE user = ?", {heirId, userId});
    _database.Execute("UPDATE event_history SET user = ? WHERE user = ?", {heirId, userId});
}

}  // namespace snug
