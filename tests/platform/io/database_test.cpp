#include "platform/io/database.h"

#include <fmt/format.h>

#include "support/runtime_test.h"

namespace snug {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, body BLOB NOT NULL)";
constexpr int kNotes = 300;

// A page and more for each note, so that a transaction of them all takes far more pages than a
// connection keeps at hand, and writes some out before it ends.
std::string Body(int note, char mark) {
    return fmt::format("{}{:05}", std::string(4096, mark), note);
}

class DatabaseTest : public RuntimeTest {
protected:
    std::filesystem::path File() const { return options.dataFolder / "notes.db"; }

    static void ExpectBodies(Database& database, char mark) {
        const std::vector<SqlRow> rows = database.Query("SELECT id, body FROM notes ORDER BY id");
        ASSERT_EQ(rows.size(), static_cast<size_t>(kNotes));
        for (const SqlRow& row : rows) {
            ASSERT_EQ(row.Text(1), Body(static_cast<int>(row.Number(0)), mark)) << row.Number(0);
        }
    }
};

// Whatever a connection keeps of the file's pages, a transaction larger than that is whole or
// nothing, reads back what it wrote before it ends, and leaves all of it after a new start.
TEST_F(DatabaseTest, ATransactionOfMorePagesThanTheConnectionKeepsIsWholeOrNothing) {
    {
        Database database(File(), kSchema);
        const auto write = [&](char mark, bool isKept) {
            Transaction transaction(database);
            for (int note = 1; note <= kNotes; ++note) {
                database.Execute("INSERT OR REPLACE INTO notes (id, body) VALUES (?, ?)",
                                 {note, Body(note, mark)});
            }
            ExpectBodies(database, mark);
            if (isKept) {
                transaction.Commit();
            }
        };
        write('a', false);
        EXPECT_TRUE(database.Query("SELECT id FROM notes").empty());
        write('b', true);
        write('c', false);
        ExpectBodies(database, 'b');
    }
    Database again(File(), kSchema);
    ExpectBodies(again, 'b');
}

}  // namespace
}  // namespace snug
