#include "server/store/server_store.h"

namespace snug {
namespace {

// A user's id is never given out again, and all that is theirs goes with them.
constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS users (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        method INTEGER NOT NULL, identity TEXT NOT NULL, created INTEGER NOT NULL,
        profile TEXT NOT NULL, UNIQUE (method, identity));
    CREATE TABLE IF NOT EXISTS deleted_users (
        id INTEGER PRIMARY KEY, heir INTEGER, deleted INTEGER NOT NULL);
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
    CREATE TABLE IF NOT EXISTS clans (
        id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_members (
        id INTEGER PRIMARY KEY, clan INTEGER NOT NULL REFERENCES clans ON DELETE CASCADE,
        user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, status INTEGER NOT NULL,
        record TEXT NOT NULL, UNIQUE (clan, user));
    CREATE TABLE IF NOT EXISTS transfer_orders (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        seller INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        buyer INTEGER REFERENCES users ON DELETE SET NULL, status INTEGER NOT NULL,
        record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_transfers (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        clan INTEGER NOT NULL REFERENCES clans ON DELETE CASCADE,
        requester INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_transfer_responses (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        request INTEGER NOT NULL REFERENCES clan_transfers ON DELETE CASCADE,
        responder INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS event_objects (key TEXT PRIMARY KEY, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS user_stats (
        id INTEGER PRIMARY KEY, user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        field TEXT NOT NULL, record TEXT NOT NULL, UNIQUE (user, field));
    CREATE TABLE IF NOT EXISTS object_stats (
        id INTEGER PRIMARY KEY, object TEXT NOT NULL, field TEXT NOT NULL, record TEXT NOT NULL,
        UNIQUE (object, field));
    CREATE TABLE IF NOT EXISTS event_history (
        id INTEGER PRIMARY KEY, user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
        name TEXT NOT NULL, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS season_origin (id INTEGER PRIMARY KEY, ticks INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS seasons (
        number INTEGER PRIMARY KEY, drawn INTEGER NOT NULL DEFAULT 0,
        completed INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS season_clans (
        season INTEGER NOT NULL REFERENCES seasons,
        clan INTEGER NOT NULL REFERENCES clans ON DELETE CASCADE, record TEXT NOT NULL,
        PRIMARY KEY (season, clan));
    CREATE TABLE IF NOT EXISTS league_schedules (
        id INTEGER PRIMARY KEY AUTOINCREMENT, season INTEGER NOT NULL REFERENCES seasons,
        grp INTEGER NOT NULL, record TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS league_matches (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        schedule INTEGER NOT NULL REFERENCES league_schedules, record TEXT NOT NULL);

    CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user, device);
    CREATE INDEX IF NOT EXISTS sessions_by_device ON sessions (device);
    CREATE INDEX IF NOT EXISTS messages_by_user ON messages (user, status);
    CREATE INDEX IF NOT EXISTS scores_by_user ON scores (user);
    CREATE INDEX IF NOT EXISTS scores_rising ON scores (board, score, id);
    CREATE INDEX IF NOT EXISTS scores_falling ON scores (board, score DESC, id);
    CREATE INDEX IF NOT EXISTS files_by_user ON files (user);
    CREATE INDEX IF NOT EXISTS events_by_user ON events (user);
    CREATE INDEX IF NOT EXISTS clan_members_by_user ON clan_members (user);
    CREATE INDEX IF NOT EXISTS transfer_orders_by_status ON transfer_orders (status);
    CREATE INDEX IF NOT EXISTS transfer_orders_by_seller ON transfer_orders (seller);
    CREATE INDEX IF NOT EXISTS transfer_orders_by_buyer ON transfer_orders (buyer);
    CREATE INDEX IF NOT EXISTS clan_transfers_by_clan ON clan_transfers (clan);
    CREATE INDEX IF NOT EXISTS clan_transfers_by_requester ON clan_transfers (requester);
    CREATE INDEX IF NOT EXISTS responses_by_request ON clan_transfer_responses (request);
    CREATE INDEX IF NOT EXISTS responses_by_responder ON clan_transfer_responses (responder);
    CREATE INDEX IF NOT EXISTS event_history_by_user ON event_history (user, name);
    CREATE INDEX IF NOT EXISTS league_schedules_by_season ON league_schedules (season, grp);
    CREATE INDEX IF NOT EXISTS league_matches_by_schedule ON league_matches (schedule);
)";

}  // namespace

ServerStore::ServerStore(const std::filesystem::path& file) : database(file, kSchema) {}

}  // namespace snug
