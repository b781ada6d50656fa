/*
 * Keeps the application's records in four tables. Configuration items and material addresses are
 * plain columns, written with REPLACE so that a later value takes the place of an earlier one.
 * Events and build uploads are JSON text in a record column, which one template parses back into
 * objects from the first column of a query's rows. Adding events also prunes the older ones of the
 * same sender.
 */
#include "server/store/application.h"

namespace snug {
namespace {

// Of each sender's, so that nobody's events push out another's; those of senders who have not
// logged in are kept together.
constexpr int64_t kEventsKept = 1'000;
constexpr int64_t kNobodysEventsKept = 10'000;

template <class Record>
std::vector<Record> RecordsIn(const std::vector<SqlRow>& rows) {
    std::vector<Record> records;
    for (const SqlRow& row : rows) {
        records.emplace_back().ReadJsonText(row.Text(0));
    }
    return records;
}

}  // namespace

std::vector<ApplicationData> Application::Items() {
    std::vector<ApplicationData> items;
    for (const SqlRow& row :
         _database.Query("SELECT name, value, type FROM application_data ORDER BY name")) {
        items.emplace_back(row.Text(0), row.Text(1), row.Text(2));
    }
    return items;
}

void Application::SetItem(const ApplicationData& item) {
    _database.Execute("REPLACE INTO application_data VALUES (?, ?, ?)",
                      {item.attr_name, item.attr_value, item.attr_type});
}

void Application::AddEvents(std::string_view userId, const std::vector<TarnEvent>& events) {
    for (const TarnEvent& event : events) {
        // An empty user is stored as NULL, which is why the pruning below compares with IS: in
        // SQL, NULL = NULL is not true.
        _database.Execute("INSERT INTO events (user, record) VALUES (nullif(?, ''), ?)",
                          {userId, event.ToJson()});
    }
    // The subquery finds the newest event that is one too many, and it goes with everything older.
    // If a user has events 1 to 1003, skipping the newest 1000 lands on id 3, so 1 to 3 are
    // deleted. With 1000 or fewer the subquery gives NULL, the comparison is never true and
    // nothing goes.
    _database.Execute(
        "DELETE FROM events WHERE user IS nullif(?1, '') AND id <= (SELECT id FROM events "
        "WHERE user IS nullif(?1, '') ORDER BY id DESC LIMIT 1 OFFSET ?2)",
        {userId, userId.empty() ? kNobodysEventsKept : kEventsKept});
}

std::vector<TarnEvent> Application::Events() {
    return RecordsIn<TarnEvent>(_database.Query("SELECT record FROM events ORDER BY id"));
}

std::vector<BuildConfigurationInfo> Application::Builds(std::string_view configurationName) {
    return RecordsIn<BuildConfigurationInfo>(_database.Query(
        "SELECT record FROM builds WHERE name = ? ORDER BY id", {configurationName}));
}

void Application::AddBuild(const BuildConfigurationInfo& build) {
    _database.Execute("INSERT INTO builds (name, record) VALUES (?, ?)",
                      {build.ConfigurationName, build.ToJson()});
}

std::optional<std::string> Application::MaterialUrl(std::string_view type, std::string_view name) {
    const auto found =
        _database.Query("SELECT url FROM materials WHERE type = ? AND name = ?", {type, name});
    return found.empty() ? std::nullopt : std::optional(found[0].Text(0));
}

void Application::SetMaterialUrl(std::string_view type, std::string_view name,
                                 std::string_view url) {
    _database.Execute("REPLACE INTO materials VALUES (?, ?, ?)", {type, name, url});
}

}  // namespace snug
