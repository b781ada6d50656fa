#include "platform/io/database.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace snug {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;

int Bind(sqlite3_stmt* statement, int place, int64_t number) {
    return sqlite3_bind_int64(statement, place, number);
}

int Bind(sqlite3_stmt* statement, int place, std::string_view text) {
    // A null pointer would bind NULL instead of an empty text.
    const char* bytes = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, place, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

SqlRow CurrentRow(sqlite3_stmt* statement) {
    std::vector<std::string> columns(sqlite3_column_count(statement));
    for (int i = 0; i < std::ssize(columns); ++i) {
        if (const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i))) {
            columns[i].assign(bytes, sqlite3_column_bytes(statement, i));
        }
    }
    return SqlRow(std::move(columns));
}

// What keeps this user from reading and writing a file that is there, if anything does.
std::optional<std::string> RightsProblem(const std::filesystem::path& file) {
    if (access(file.c_str(), R_OK | W_OK) == 0 || errno == ENOENT) {
        return std::nullopt;
    }
    if (errno != EACCES) {
        return std::strerror(errno);
    }
    struct stat status {};
    if (stat(file.c_str(), &status) == 0 && status.st_uid != geteuid()) {
        return "it belongs to another user";
    }
    return access(file.c_str(), R_OK) == 0 ? "it is read-only" : "its rights keep this user out";
}

}  // namespace

int64_t SqlRow::Number(size_t column) const {
    return ParseNumber<int64_t>(Text(column)).value_or(0);
}

void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file, const char* schema, Empty empty)
    : _file(file) {
    std::error_code ignored;  // opening the file reports it
    std::filesystem::create_directories(file.parent_path(), ignored);
    try {
        Open(schema, empty);
    } catch (const DatabaseError& error) {
        if (!error.isDamaged) {
            throw;
        }
        const std::filesystem::path kept = SetAside();
        Log::Error("{}. The damaged file is kept as {}", error.what(), kept.string());
        _isReplacement = true;
        Open(schema, empty);
    }
}

Database::~Database() = default;

void Database::Open(const char* schema, Empty empty) {
    CheckPathLength();
    std::error_code absent;
    const bool isEmpty =
        empty == Empty::IsDamaged && std::filesystem::file_size(_file, absent) == 0 && !absent;
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(_file.c_str(), &connection);
    _connection.reset(connection);
    // The library would open one that may not be written for reading alone, and every change
    // would fail later, or would give no cause for a file that may not be read.
    if (status == SQLITE_CANTOPEN || sqlite3_db_readonly(connection, "main") == 1) {
        if (const std::optional<std::string> problem = RightsProblem(_file)) {
            throw DatabaseError("Cannot save in " + _file.string() + ": " + *problem, false,
                                StartProblem::Kind::SaveLocked);
        }
    }
    Check(status);
    if (isEmpty) {
        throw DatabaseError(_file.string() + ": the file is empty", true);
    }
    // Before a byte is written: the journals take the file's rights. Another owner's file stays
    // as it is, and says so when it is written.
    for (const char* ending : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::permissions(
            _file.string() + ending,
            std::filesystem::perms::group_all | std::filesystem::perms::others_all,
            std::filesystem::perm_options::remove, ignored);
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
    const std::string verdict = Query("PRAGMA quick_check(1)").at(0).Text(0);
    if (verdict != "ok") {
        throw DatabaseError(_file.string() + ": " + ReplaceAll(verdict, "\n", " "), true);
    }
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = NORMAL");
    Execute("PRAGMA foreign_keys = ON");
    Check(sqlite3_exec(connection, schema, nullptr, nullptr, nullptr));
}

void Database::CheckPathLength() const {
    // The library keeps room for the names of its journals within its limit, and otherwise fails
    // with a cause that is not the real one.
    constexpr int kJournalRoom = 8;
    const int longest = sqlite3_vfs_find(nullptr)->mxPathname - kJournalRoom;
    const size_t length = std::filesystem::absolute(_file).string().size();
    if (std::cmp_greater(length, longest)) {
        throw DatabaseError(fmt::format("Cannot open {}: its path has {} characters, and a "
                                        "database's may have {} at most",
                                        _file.string(), length, longest),
                            false);
    }
}

std::filesystem::path Database::SetAside() {
    // Closing would otherwise fold the write-ahead log into the damaged file, and delete it.
    sqlite3_db_config(_connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    _statements.clear();
    _connection.reset();

    std::string kept;
    for (int number = 1; kept.empty() || std::filesystem::exists(kept); ++number) {
        kept = fmt::format("{}.damaged-{}", _file.string(), number);
    }
    for (const char* ending : {"-wal", "-shm", ""}) {
        if (std::filesystem::exists(_file.string() + ending)) {
            std::filesystem::rename(_file.string() + ending, kept + ending);
        }
    }
    return kept;
}

std::vector<SqlRow> Database::Query(std::string_view sql, Arguments arguments) {
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(Prepare(sql),
                                                                          sqlite3_reset);
    int place = 0;
    for (const auto& argument : arguments) {
        Check(std::visit([&](auto value) { return Bind(statement.get(), ++place, value); },
                         argument));
    }
    std::vector<SqlRow> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
        rows.push_back(CurrentRow(statement.get()));
    }
    Check(status);
    return rows;
}

std::string Database::LastInsertedId() const {
    return std::to_string(sqlite3_last_insert_rowid(_connection.get()));
}

int Database::Execute(std::string_view sql, Arguments arguments) {
    Query(sql, arguments);
    return sqlite3_changes(_connection.get());
}

std::vector<std::string> Database::PreparedStatements() const {
    std::vector<std::string> texts;
    for (const auto& [text, statement] : _statements) {
        texts.push_back(text);
    }
    return texts;
}

sqlite3_stmt* Database::Prepare(std::string_view sql) {
    auto known = _statements.find(sql);
    if (known == _statements.end()) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(_connection.get(), sql.data(), static_cast<int>(sql.size()),
                                 &statement, nullptr));
        known = _statements.emplace(sql, statement).first;
    }
    return known->second.get();
}

void Database::Check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_DONE) {
        return;
    }
    std::string message = _file.string() + ": " + sqlite3_errmsg(_connection.get());
    const bool isSystems = status == SQLITE_IOERR || status == SQLITE_CANTOPEN;
    const int cause =
        isSystems || status == SQLITE_FULL ? sqlite3_system_errno(_connection.get()) : 0;
    // The library's own text for these does not tell a full disk from a broken one.
    if (cause != 0 && isSystems) {
        message += fmt::format(" ({})", std::strerror(cause));
    }
    throw DatabaseError(message, status == SQLITE_CORRUPT || status == SQLITE_NOTADB,
                        StartProblem::KindOfCause(cause, StartProblem::Kind::Other));
}

Transaction::Transaction(Database& database) : _database(database) {
    _database.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // After a commit, and after some failures, there is nothing left to undo.
    if (!sqlite3_get_autocommit(_database._connection.get())) {
        sqlite3_exec(_database._connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::Commit() {
    _database.Execute("COMMIT");
}

}  // namespace snug
