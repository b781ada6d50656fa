#include "server/store/server_store.h"

namespace snug {
namespace {

// A user's id is never given out again, and all that is theirs goes with them.
constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS users (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        method INTEGER NOT NULL, identity TEXT NOT NULL, created INTEGER NOT NULL,
        profile TEXT NOT NULL, UNIQUE (method, identity));
    CREATE TABLE IF NOT EXISTS user_rows (
        id INTEGER PRIMARY KEY, user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        name TEXT NOT NULL, value TEXT NOT NULL, type TEXT NOT NULL, UNIQUE (user, name));
    CREATE TABLE IF NOT EXISTS sessions (
        id INTEGER PRIMARY KEY, user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        token_digest TEXT NOT NULL UNIQUE, device TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS messages (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        status INTEGER NOT NULL, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS scores (
        id INTEGER PRIMARY KEY, user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        board TEXT NOT NULL, score INTEGER NOT NULL, updates INTEGER NOT NULL,
        UNIQUE (board, user));
    CREATE TABLE IF NOT EXISTS files (
        id INTEGER PRIMARY KEY, user INTEGER REFERENCES users ON DELETE CASCADE,
        name TEXT NOT NULL UNIQUE, bytes BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS events (
        id INTEGER PRIMARY KEY, user INTEGER REFERENCES users ON DELETE CASCADE,
        record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS application_data (
        name TEXT PRIMARY KEY, value TEXT NOT NULL, type TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS builds (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS materials (
        type TEXT NOT NULL, name TEXT NOT NULL, url TEXT NOT NULL, PRIMARY KEY (type, name));
)";

}  // namespace

ServerStore::ServerStore(const std::filesystem::path& file) : database(file, kSchema) {}

}  // namespace snug
