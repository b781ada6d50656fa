#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/io/start_problem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace snug {

class DatabaseError : public StartProblem {
public:
    enum class Cause {
        Other,          // the disk, the rights or the statement
        Damaged,        // the file's content
        NewerVersion,   // its version is past the schema's
        UnknownLayout,  // its tables are not the schema's, at a version that should be
    };

    DatabaseError(const std::string& message, bool damaged, Kind problem = Kind::Other)
        : DatabaseError(message, damaged ? Cause::Damaged : Cause::Other, problem) {}
    DatabaseError(const std::string& message, Cause cause, Kind problem = Kind::Other)
        : StartProblem(KindOf(cause, problem), message),
          cause(cause),
          isDamaged(cause == Cause::Damaged) {}

    Cause cause;
    bool isDamaged;
    // The file is whole, and was written by something that this version cannot read as it is.
    bool IsForeign() const { return cause == Cause::NewerVersion || cause == Cause::UnknownLayout; }

private:
    static Kind KindOf(Cause cause, Kind otherwise) {
        if (cause == Cause::NewerVersion) {
            return Kind::NewerSave;
        }
        return cause == Cause::UnknownLayout ? Kind::UnknownSave : otherwise;
    }
};

// One result row. A null reads as "" or 0.
class SqlRow {
public:
    explicit SqlRow(std::vector<std::string> columns) : _columns(std::move(columns)) {}

    const std::string& Text(size_t column) const { return _columns.at(column); }
    int64_t Number(size_t column) const;

private:
    std::vector<std::string> _columns;
};

// One connection to a SQLite file in WAL mode, for one thread at a time. What is committed survives
// the end of the process, however sudden. Every failure is a DatabaseError that names the file.
class Database {
public:
    // The values of a statement's `?` places. Text may hold any bytes.
    using Arguments = std::initializer_list<std::variant<int64_t, std::string_view>>;

    // How to take a file of no bytes. The library makes one so and writes its first page soon
    // after, so only a file that no other process can be making has surely lost its content.
    enum class Empty { IsNew, IsDamaged };

    // Opens or creates the file and runs the schema, which must be safe to repeat, and marks the
    // file with the schema's `version` (its `user_version`). A damaged file is first renamed to
    // NAME.damaged-N, with an error in the log. A file of a later version, or one whose tables are
    // not those of the schema, is refused and left as it was, byte for byte. An empty schema opens
    // what is there, and checks nothing.
    Database(const std::filesystem::path& file, const char* schema, Empty empty = Empty::IsNew,
             int version = 0);
    ~Database();

    // The file was found damaged, and this is an empty one in its place.
    bool IsReplacement() const { return _isReplacement; }
    // Where the damaged file was put; empty when it was not.
    const std::filesystem::path& KeptAs() const { return _keptAs; }

    // Statements are prepared once and kept, so `sql` is a fixed text and never holds a value.
    std::vector<SqlRow> Query(std::string_view sql, Arguments arguments = {});
    // Gives the number of rows changed.
    int Execute(std::string_view sql, Arguments arguments = {});
    // The row id that the last INSERT on this connection gave, in decimal.
    std::string LastInsertedId() const;
    // The texts of the statements prepared so far, so that a test can look at their plans.
    std::vector<std::string> PreparedStatements() const;

private:
    friend class Transaction;
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    void Open(const char* schema, Empty empty, int version);
    void CheckVersion(const char* schema, int version);
    void KeepToOwner();
    void CheckPathLength() const;
    std::filesystem::path SetAside();
    sqlite3_stmt* Prepare(std::string_view sql);
    void Check(int status) const;

    std::filesystem::path _file;
    bool _isReplacement = false;
    std::filesystem::path _keptAs;
    // Those that were not there before the file was opened.
    std::vector<std::string> _absentJournals;
    std::unique_ptr<sqlite3, Closer> _connection;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, Closer>, std::less<>> _statements;
};

// Undoes everything written during its life unless it is committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Database& _database;
};

}  // namespace snug
