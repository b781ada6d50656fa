/*
 * Stores uploads under random names, with an ending chosen by their first bytes, and gives back
 * the address that starts with kPath. Reading and removing go by that name, while the user column
 * serves only to limit and hand over a user's files.
 */
#include "server/store/files.h"

#include "model/util/text.h"
#include "platform/io/digest.h"

namespace snug {
namespace {

constexpr size_t kNameBytes = 16;
constexpr int64_t kFilesPerUser = 10;

const char* EndingFor(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) {
        return ".png";
    }
    return bytes.starts_with("\x1F\x8B") ? ".gz" : ".bin";
}

}  // namespace

std::string Files::Add(std::string_view bytes, std::string_view userId) {
    const std::string name = SecureRandomHex(kNameBytes) + EndingFor(bytes);
    _database.Execute(
        "INSERT INTO files (user, name, bytes) VALUES (nullif(?, ''), ?, CAST(? AS BLOB))",
        {userId, name, bytes});
    // LIMIT -1 means no limit in SQLite, so the eleventh upload deletes the first. Files without a
    // user are stored with NULL, which = never matches, and so they are passed over.
    _database.Execute(
        "DELETE FROM files WHERE id IN "
        "(SELECT id FROM files WHERE user = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        {userId, kFilesPerUser});
    return std::string(kPath) + name;
}

std::optional<std::string> Files::Find(std::string_view name) {
    const auto found = _database.Query("SELECT bytes FROM files WHERE name = ?", {name});
    return found.empty() ? std::nullopt : std::optional(found[0].Text(0));
}

void Files::Remove(std::string_view url) {
    _database.Execute("DELETE FROM files WHERE name = ?", {LastPathSegment(url)});
}

void Files::Bequeath(std::string_view userId, std::string_view heirId) {
    // Nothing is pruned here; an heir who now has more than ten files is cut back at their next
    // upload.
    _database.Execute("UPDATE files SET user = ? WHERE user = ?", {heirId, userId});
}

}  // namespace snug
