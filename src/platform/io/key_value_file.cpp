/*
 * Keeps changes in memory until a writer thread has them in the database. `Put` and `Erase` record
 * a change in `_waiting`; the writer swaps that set into `_committing`, commits it without holding
 * the mutex, and on failure puts it back for another try. `Get` looks in both sets before it asks
 * the file, so it sees each change at once. One mutex guards the sets and the flags, and one
 * condition variable wakes both the writer and a waiting `Flush`.
 */
#include "platform/io/key_value_file.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/log.h"
#include "platform/io/database.h"
#include "platform/io/process_lock.h"

namespace snug {
namespace {

constexpr auto kRetryPause = std::chrono::seconds(1);
// Raised by a version whose file an earlier one could not read as it stands.
constexpr int kSchemaVersion = 1;
constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS entries (
        shelf INTEGER NOT NULL, key TEXT NOT NULL, bytes BLOB NOT NULL, PRIMARY KEY (shelf, key)))";

}  // namespace

class KeyValueFile::Implementation {
public:
    using Place = std::pair<int64_t, std::string>;
    // No bytes erase the entry.
    using Changes = std::map<Place, std::optional<std::string>>;

    // Members are set up in the order of their declaration: the lock, the connection that makes
    // the table, the one that reads it, and last the thread, which uses all that stands before it.
    explicit Implementation(const std::filesystem::path& file)
        : _path(file),
          _lock(file, "game"),
          _writing(file, kSchema, Database::Empty::IsDamaged, kSchemaVersion),
          _reading(file, ""),
          _writer([this] { Write(); }) {}

    // The writer makes one last attempt to commit what is waiting, and then stops.
    ~Implementation() {
        Signal([&] { _isClosing = true; });
        _writer.join();
    }

    std::optional<std::string> Get(const Place& place) {
        const std::scoped_lock held(_mutex);
        // The newer set comes first: with 1 being committed and 2 waiting for the same key, the
        // answer is 2. An erased entry is found here as a change without bytes, so the file's old
        // value does not show through.
        for (const Changes* changes : {&_waiting, &_committing}) {
            if (const auto change = changes->find(place); change != changes->end()) {
                return change->second;
            }
        }
        const auto rows = _reading.Query("SELECT bytes FROM entries WHERE shelf = ? AND key = ?",
                                         {place.first, place.second});
        return rows.empty() ? std::nullopt : std::optional(rows[0].Text(0));
    }

    void Change(Place place, std::optional<std::string> bytes) {
        // A later change to the same place replaces the one that waits, so only the last value
        // reaches the file.
        Signal([&] { _waiting[std::move(place)] = std::move(bytes); });
    }

    // Wakes the writer even when nothing waits, and cuts its pause after a failure short. Changes
    // that failed are back in `_waiting` by the time the flag is cleared, hence the result.
    bool Flush() {
        std::unique_lock held(_mutex);
        _isFlushWanted = true;
        _signal.notify_all();
        _signal.wait(held, [&] { return !_isFlushWanted; });
        return _waiting.empty();
    }

    bool IsFailing() const { return _isFailing; }
    bool IsReplacement() const { return _writing.IsReplacement(); }
    std::filesystem::path KeptAs() const { return _writing.KeptAs(); }
    const std::filesystem::path& File() const { return _path; }

private:
    void Signal(auto change) {
        {
            const std::scoped_lock held(_mutex);
            change();
        }
        _signal.notify_all();
    }

    // The writer thread.
    void Write() {
        const auto isUrgent = [&] { return _isClosing || _isFlushWanted; };
        std::unique_lock held(_mutex);
        for (bool isLast = false; !isLast;) {
            if (_isFailing) {
                _signal.wait_for(held, kRetryPause, isUrgent);
            }
            _signal.wait(held, [&] { return !_waiting.empty() || isUrgent(); });
            // Both flags are read under the mutex together with the swap. A flush or closing that
            // comes during the commit is left for the next round, which takes in the changes made
            // before it.
            isLast = _isClosing;
            const bool answersFlush = _isFlushWanted;
            _committing.swap(_waiting);

            // `Get` and `Change` can go on during the commit. Reading `_committing` without the
            // mutex is possible because only this thread changes it.
            held.unlock();
            _isFailing = !Commit();
            held.lock();

            if (_isFailing) {
                // With a=1 and b=1 failed and a=2 waiting, `merge` moves only b, which gives a=2
                // and b=1; the old a is cleared below.
                _waiting.merge(_committing);  // what was changed again meanwhile stays
            }
            _committing.clear();
            if (answersFlush) {
                _isFlushWanted = false;
                _signal.notify_all();
            }
        }
    }

    bool Commit() {
        try {
            Transaction transaction(_writing);
            for (const auto& [place, bytes] : _committing) {
                if (bytes) {
                    // The cast has SQLite store a blob even where the parameter is bound as text.
                    _writing.Execute("REPLACE INTO entries VALUES (?, ?, CAST(? AS BLOB))",
                                     {place.first, place.second, *bytes});
                } else {
                    _writing.Execute("DELETE FROM entries WHERE shelf = ? AND key = ?",
                                     {place.first, place.second});
                }
            }
            transaction.Commit();
            return true;
        } catch (const DatabaseError& error) {
            // The flag still tells of the commit before, so a row of failures is logged once.
            if (!_isFailing) {
                Log::Error("Could not save, and will keep trying: {}", error.what());
            }
            return false;
        }
    }

    std::filesystem::path _path;
    // Taken first, so that no other process is making the file while it is opened.
    ProcessLock _lock;
    // Two connections, so that a read never waits for the writer's disk.
    Database _writing;
    Database _reading;

    std::mutex _mutex;
    std::condition_variable _signal;
    Changes _waiting;
    Changes _committing;
    bool _isFlushWanted = false;
    bool _isClosing = false;
    // Atomic because the writer sets it without the mutex while `IsFailing` reads it from the
    // caller's thread.
    std::atomic<bool> _isFailing = false;
    std::thread _writer;
};

KeyValueFile::KeyValueFile(const std::filesystem::path& file)
    : _implementation(std::make_unique<Implementation>(file)) {}

// Only the pointer moves. The implementation keeps its address, which its thread relies on, and
// the object moved from has none left.
KeyValueFile::KeyValueFile(KeyValueFile&&) noexcept = default;

KeyValueFile::~KeyValueFile() = default;

std::optional<std::string> KeyValueFile::Get(Shelf shelf, std::string_view key) const {
    return _implementation->Get({static_cast<int64_t>(shelf), std::string(key)});
}

void KeyValueFile::Put(Shelf shelf, std::string_view key, std::string bytes) {
    _implementation->Change({static_cast<int64_t>(shelf), std::string(key)}, std::move(bytes));
}

void KeyValueFile::Erase(Shelf shelf, std::string_view key) {
    _implementation->Change({static_cast<int64_t>(shelf), std::string(key)}, std::nullopt);
}

bool KeyValueFile::Flush() {
    return _implementation->Flush();
}

bool KeyValueFile::IsFailing() const {
    return _implementation->IsFailing();
}

bool KeyValueFile::IsReplacement() const {
    return _implementation->IsReplacement();
}

std::filesystem::path KeyValueFile::KeptAs() const {
    return _implementation->KeptAs();
}

const std::filesystem::path& KeyValueFile::File() const {
    return _implementation->File();
}

}  // namespace snug
