#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/database.h"

namespace snug {

// Uploaded files. They live in the database under names that it makes up, so nothing that a client
// says becomes a path. Their addresses have no host, and so outlive a change of port.
class Files {
public:
    static constexpr std::string_view kPath = "/files/";

    explicit Files(Database& database) : _database(database) {}

    // Gives the address. A user keeps only their latest few files; without one it stays for good.
    std::string Add(std::string_view bytes, std::string_view userId = "");
    // By the last segment of the address.
    std::optional<std::string> Find(std::string_view name);
    void Remove(std::string_view url);
    void Bequeath(std::string_view userId, std::string_view heirId);

private:
    Database& _database;
};

}  // namespace snug
