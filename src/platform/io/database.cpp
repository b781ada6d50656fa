#include "platform/io/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/io/files.h"

namespace snug {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;
// The file and those that the library keeps beside it.
constexpr const char* kEndings[] = {"", "-wal", "-shm", "-journal"};
constexpr const char* kScratch = ":memory:";
// Pages that a connection keeps at hand after its statements are done with them, as the library's
// cache_size counts them (negative: kibibytes). Its own default is 2 MB, which the game's stores
// reach with pages read once, each one of them; the operating system keeps the file at hand too.
constexpr const char* kCachedPages = "PRAGMA cache_size = -64";
constexpr std::string_view kColumns =
    "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid";

std::string Described(const std::vector<SqlRow>& columns) {
    std::string text;
    for (const SqlRow& column : columns) {
        text += fmt::format("{} {} {} {};", column.Text(0), column.Text(1), column.Text(2),
                            column.Text(3));
    }
    return text;
}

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

Database::Database(const std::filesystem::path& file, const char* schema, Empty empty, int version)
    : _file(file) {
    try {
        MakeFolder(file.parent_path());
    } catch (const std::runtime_error&) {  // opening the file reports it
    }
    try {
        Open(schema, empty, version);
    } catch (const DatabaseError& error) {
        if (!error.isDamaged) {
            throw;
        }
        _keptAs = SetAside();
        Log::Error("{}. The damaged file is kept as {}", error.what(), _keptAs.string());
        _isReplacement = true;
        Open(schema, empty, version);
    }
}

Database::~Database() = default;

void Database::Open(const char* schema, Empty empty, int version) {
    CheckPathLength();
    if (struct stat status{}; lstat(_file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                              status.st_uid != geteuid()) {
        throw DatabaseError("Cannot save in " + _file.string() + ": it belongs to another user",
                            false);
    }
    _absentJournals.clear();
    for (const char* ending : kEndings) {
        CheckOwnEntry(_file.string() + ending);
        if (struct stat status{}; *ending && lstat((_file.string() + ending).c_str(), &status)) {
            _absentJournals.push_back(_file.string() + ending);
        }
    }
    std::error_code absent;
    const bool isEmpty =
        empty == Empty::IsDamaged && std::filesystem::file_size(_file, absent) == 0 && !absent;
    sqlite3* connection = nullptr;
    // The library follows no link to the journals, but would to the file itself.
    const int status =
        sqlite3_open_v2(_file.c_str(), &connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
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
    sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
    const std::string verdict = Query("PRAGMA quick_check(1)").at(0).Text(0);
    if (verdict != "ok") {
        throw DatabaseError(_file.string() + ": " + ReplaceAll(verdict, "\n", " "), true);
    }
    // The check read every page of the file into the connection's cache, where most would stay
    // unused for the run: queries read again only the pages they need.
    sqlite3_db_release_memory(connection);
    Check(sqlite3_exec(connection, kCachedPages, nullptr, nullptr, nullptr));
    const bool isChecked = *schema && _file != kScratch;
    if (isChecked) {
        CheckVersion(schema, version);
    }
    KeepToOwner();
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = NORMAL");
    Execute("PRAGMA foreign_keys = ON");
    Check(sqlite3_exec(connection, schema, nullptr, nullptr, nullptr));
    if (isChecked) {
        const std::string mark = fmt::format("PRAGMA user_version = {}", version);
        Check(sqlite3_exec(connection, mark.c_str(), nullptr, nullptr, nullptr));
    }
}

void Database::CheckVersion(const char* schema, int version) {
    const int64_t found = Query("PRAGMA user_version").at(0).Number(0);
    std::optional<DatabaseError> refusal;
    if (found > version) {
        refusal.emplace(fmt::format("{} was saved by a newer version of the game (its version {}, "
                                    "this one's {}), and is left as it is",
                                    _file.string(), found, version),
                        DatabaseError::Cause::NewerVersion);
    }
    // What the schema makes, against what is there: a table that is not yet there is made.
    Database scratch(kScratch, schema);
    for (const SqlRow& table :
         scratch.Query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const std::string there = Described(Query(kColumns, {table.Text(0)}));
        if (!refusal && !there.empty() &&
            there != Described(scratch.Query(kColumns, {table.Text(0)}))) {
            refusal.emplace(fmt::format("{} has a table \"{}\" that this version of the game "
                                        "cannot read, and is left as it is",
                                        _file.string(), table.Text(0)),
                            DatabaseError::Cause::UnknownLayout);
        }
    }
    // Of no use after the start, so it is not kept among the statements that a test looks at.
    _statements.erase(_statements.find(kColumns));
    if (refusal) {
        // Closing would otherwise fold the write-ahead log into the file. The journals that the
        // library made to read it go, so that the folder is as it was.
        sqlite3_db_config(_connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        _statements.clear();
        _connection.reset();
        for (const std::string& journal : _absentJournals) {
            unlink(journal.c_str());
        }
        throw *refusal;
    }
}

void Database::KeepToOwner() {
    // Before a byte is written: the journals take the file's rights. Each is opened first, so that
    // a link put in its place meanwhile is not followed.
    for (const char* ending : kEndings) {
        const int descriptor = OpenOwnFile(_file.string() + ending, O_RDONLY);
        if (struct stat status{}; descriptor >= 0 && fstat(descriptor, &status) == 0) {
            fchmod(descriptor, status.st_mode & 0700);
        }
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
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
    // A link is there as much as a file: neither is replaced, nor followed.
    const auto isThere = [](const std::string& path) {
        std::error_code absent;
        return std::filesystem::symlink_status(path, absent).type() !=
               std::filesystem::file_type::not_found;
    };
    for (int number = 1; kept.empty() || isThere(kept); ++number) {
        kept = fmt::format("{}.damaged-{}", _file.string(), number);
    }
    for (const char* ending : {"-wal", "-shm", ""}) {
        if (isThere(_file.string() + ending)) {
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
