#include "server/store/accounts.h"

#include "platform/io/digest.h"
#include "server/store/stored_record.h"

namespace snug {
namespace {

constexpr size_t kTokenBytes = 32;
constexpr int64_t kSessionsPerDevice = 20;
constexpr double kSecondsPerDay = 24 * 3600;

int64_t NumberOf(auto member) {
    return static_cast<int64_t>(member);
}

}  // namespace

std::optional<User> Accounts::FindProfile(std::string_view userId) {
    const auto found =
        _database.Query("SELECT id, created, profile FROM users WHERE id = ?", {userId});
    if (found.empty()) {
        return std::nullopt;
    }
    User user = StoredRecord<User>(found[0].Text(2));
    user.id = found[0].Text(0);
    const double age = Clock::Now().SecondsSince({found[0].Number(1)});
    user.user_ages = std::max(0, static_cast<int>(age / kSecondsPerDay));
    return user;
}

User Accounts::ProfileOf(std::string_view userId) {
    return FindProfile(userId).value();
}

std::optional<User> Accounts::Find(std::string_view userId) {
    std::optional<User> user = FindProfile(userId);
    if (!user) {
        return std::nullopt;
    }
    for (const SqlRow& found : _database.Query(
             "SELECT name, value, type, id FROM user_rows WHERE user = ? ORDER BY id", {userId})) {
        UserData& row = user->user_datas.emplace_back(found.Text(0), found.Text(1), found.Text(2));
        row.id = found.Text(3);
        row.user_id = user->id;
    }
    user->status = user->user_datas.empty() ? UserStatus::FIRST_LOGIN : UserStatus::ACTIVE;
    return user;
}

std::optional<User> Accounts::FindFirst(const std::vector<SqlRow>& ids) {
    return ids.empty() ? std::nullopt : Find(ids[0].Text(0));
}

std::optional<User> Accounts::Find(const Identity& identity) {
    return FindFirst(_database.Query("SELECT id FROM users WHERE method = ? AND identity = ?",
                                     {NumberOf(identity.method), identity.key}));
}

// The first with rows from a random id on, or else from the first id on: a walk of the ids rather
// than of every row, as a shuffle of all users would be.
std::optional<User> Accounts::FindAnyBut(std::string_view userId) {
    const auto from = [&](int64_t start) {
        return _database.Query(
            "SELECT id FROM users WHERE id >= ? AND id != ? AND "
            "EXISTS (SELECT 1 FROM user_rows WHERE user = users.id) ORDER BY id LIMIT 1",
            {start, userId});
    };
    const int64_t start =
        _database.Query("SELECT abs(random()) % (max(id) + 1) FROM users").at(0).Number(0);
    std::vector<SqlRow> found = from(start);
    return FindFirst(found.empty() ? from(0) : found);
}

User Accounts::Create(const Identity& identity) {
    User user;
    user.authentication_method = std::to_string(NumberOf(identity.method));
    user.is_test_user = "false";
    return FindFirst(_database.Query("INSERT INTO users (method, identity, created, profile) "
                                     "VALUES (?, ?, ?, ?) RETURNING id",
                                     {NumberOf(identity.method), identity.key, Clock::Now().ticks,
                                      user.ToJson()}))
        .value();
}

void Accounts::SaveProfile(User user) {
    user.user_datas.clear();
    _database.Execute("UPDATE users SET profile = ? WHERE id = ?", {user.ToJson(), user.id});
}

void Accounts::Delete(std::string_view userId, std::string_view heirId) {
    if (_database.Execute("DELETE FROM users WHERE id = ?", {userId}) > 0) {
        _database.Execute(
            "INSERT OR REPLACE INTO deleted_users (id, heir, deleted) VALUES (?, NULLIF(?, ''), ?)",
            {userId, heirId, Clock::Now().ticks});
    }
}

bool Accounts::WasDeletedByPlayer(std::string_view userId) {
    return !_database.Query("SELECT 1 FROM deleted_users WHERE id = ? AND heir IS NULL", {userId})
                .empty();
}

std::string Accounts::RowValue(std::string_view userId, std::string_view name) {
    const auto found =
        _database.Query("SELECT value FROM user_rows WHERE user = ? AND name = ?", {userId, name});
    return found.empty() ? "" : found[0].Text(0);
}

void Accounts::SaveRows(std::string_view userId, const std::vector<UserData>& rows) {
    for (const UserData& row : rows) {
        _database.Execute(
            "INSERT INTO user_rows (user, name, value, type) VALUES (?, ?, ?, ?) "
            "ON CONFLICT DO UPDATE SET value = excluded.value, type = excluded.type",
            {userId, row.attr_name, row.attr_value, row.attr_type});
    }
}

std::string Accounts::OpenSession(std::string_view userId, std::string_view deviceId) {
    std::string token = SecureRandomHex(kTokenBytes);
    _database.Execute("INSERT INTO sessions (user, token_digest, device) VALUES (?, ?, ?)",
                      {userId, Sha1Hex(token), deviceId});
    _database.Execute(
        "DELETE FROM sessions WHERE id IN (SELECT id FROM sessions "
        "WHERE user = ? AND device = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        {userId, deviceId, kSessionsPerDevice});
    return token;
}

std::optional<std::string> Accounts::UserOfSession(std::string_view token) {
    const auto found =
        _database.Query("SELECT user FROM sessions WHERE token_digest = ?", {Sha1Hex(token)});
    return found.empty() ? std::nullopt : std::optional(found[0].Text(0));
}

std::string Accounts::DeviceOfSession(std::string_view token) {
    const auto found =
        _database.Query("SELECT device FROM sessions WHERE token_digest = ?", {Sha1Hex(token)});
    return found.empty() ? "" : found[0].Text(0);
}

std::vector<std::string> Accounts::UsersOnDevice(std::string_view deviceId) {
    std::vector<std::string> ids;
    for (const SqlRow& found : _database.Query(
             "SELECT user FROM sessions WHERE device = ? GROUP BY user ORDER BY max(id) DESC",
             {deviceId})) {
        ids.push_back(found.Text(0));
    }
    return ids;
}

std::string Accounts::AddMessage(std::string_view userId, const Message& message) {
    return _database
        .Query("INSERT INTO messages (user, status, record) VALUES (?, ?, ?) RETURNING id",
               {userId, NumberOf(message.status), message.ToJson()})
        .at(0)
        .Text(0);
}

std::vector<Message> Accounts::UnreadMessages(std::string_view userId) {
    std::vector<Message> messages;
    for (const SqlRow& found : _database.Query(
             "SELECT id, status, record FROM messages WHERE user = ? AND status < ? ORDER BY id",
             {userId, NumberOf(MessageStatus::Read)})) {
        Message& message = messages.emplace_back();
        message.ReadJsonText(found.Text(2));
        message.id = found.Text(0);
        message.status = static_cast<MessageStatus>(found.Number(1));
    }
    return messages;
}

bool Accounts::SetMessageStatus(std::string_view userId, std::string_view messageId,
                                MessageStatus status) {
    // Reports may overtake each other, and a message that was read stays read.
    return _database.Execute(
               "UPDATE messages SET status = max(status, ?) WHERE user = ? AND id = ?",
               {NumberOf(status), userId, messageId}) > 0;
}

}  // namespace snug
