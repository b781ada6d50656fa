#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/message.h"
#include "model/records/user.h"
#include "platform/io/database.h"

namespace snug {

// Who an account belongs to: a login method, and the device id, social id or e-mail under it.
struct Identity {
    // No login has this method.
    static constexpr auto kSample = static_cast<ClientLoginMethod>(-1);

    ClientLoginMethod method;
    std::string key;
};

// The users, with their rows, sessions and inboxes.
class Accounts {
public:
    explicit Accounts(Database& database) : _database(database) {}

    // A user comes with their rows. Their status is FIRST_LOGIN for as long as they have none, so
    // that a first reply that got lost cannot make an empty account replace a player's progress.
    std::optional<User> Find(std::string_view userId);
    std::optional<User> Find(const Identity& identity);
    User Create(const Identity& identity);
    // Any other user who has rows.
    std::optional<User> FindAnyBut(std::string_view userId);
    // Without the rows.
    User ProfileOf(std::string_view userId);
    void SaveProfile(User user);
    // The id is remembered, with the account that took the user's data over, if one did.
    void Delete(std::string_view userId, std::string_view heirId = "");
    // Whether the player deleted that account: one that a merge retired has an heir.
    bool WasDeletedByPlayer(std::string_view userId);

    // "" when the user has no such row.
    std::string RowValue(std::string_view userId, std::string_view name);
    // Adds the rows, or replaces those of the same names.
    void SaveRows(std::string_view userId, const std::vector<UserData>& rows);

    // Gives the new session's token, of which only a digest is kept.
    std::string OpenSession(std::string_view userId, std::string_view deviceId);
    std::optional<std::string> UserOfSession(std::string_view token);
    // The device that the session was opened from; "" when there is no such session.
    std::string DeviceOfSession(std::string_view token);
    // Those who have a session from that device, the latest first.
    std::vector<std::string> UsersOnDevice(std::string_view deviceId);

    // Gives the message's id.
    std::string AddMessage(std::string_view userId, const Message& message);
    std::vector<Message> UnreadMessages(std::string_view userId);
    // False when the user has no such message.
    bool SetMessageStatus(std::string_view userId, std::string_view messageId,
                          MessageStatus status);

private:
    std::optional<User> FindFirst(const std::vector<SqlRow>& ids);
    std::optional<User> FindProfile(std::string_view userId);

    Database& _database;
};

}  // namespace snug
