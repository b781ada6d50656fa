/*
 * Keeps a JSON tree as one SQLite row for each leaf, under its full path, so that a node is a
 * range of sorted paths. A read fetches the range and rebuilds the node with `AddLeaf` and
 * `Shaped`. A write clears the range, inserts the new leaves, commits, and then tells the
 * listeners concerned. All of this runs on the worker, which alone touches a listener's known
 * keys; `_lock` guards the listener table and the push ticks, which callers' threads use too.
 */
#include "platform/services/local_realtime_database.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/io/digest.h"

namespace snug {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaves (path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";
constexpr size_t kPushKeyRandomBytes = 4;

// The first text that sorts after all paths below this one.
std::string EndOf(const TreePath& path) {
    // Relies on a path's text ending in a slash. For "a/b/" the end is "a/b0", since '0' follows
    // '/', so "a/b/c/" lies inside and "a/bc/" outside. The root's text is empty, and its end is a
    // byte that UTF-8 text never contains.
    const std::string& text = path.Text();
    return text.empty() ? "\xFF" : text.substr(0, text.size() - 1) + char('/' + 1);
}

// Keys that are whole numbers come first, by value.
std::weak_ordering CompareKeys(std::string_view a, std::string_view b) {
    const auto sortKey = [](std::string_view key) {
        const std::optional<int> number = ParseNumber<int>(key);
        // False sorts before true, so numbers lead: "2", "10", "a". The key itself comes last, to
        // separate texts that parse to the same number.
        return std::tuple(!number, number.value_or(0), key);
    };
    return sortKey(a) <=> sortKey(b);
}

// Leaves arrive sorted by path, so a node's leaves follow one another.
void AddLeaf(Json& root, std::string_view path, Json value) {
    Json* node = &root;
    for (const std::string_view key : Split(path, '/')) {
        // The closing slash may yield an empty last part, which ends the walk. If the node read is
        // itself a leaf, the path is empty and the value becomes the root.
        if (key.empty()) {
            break;
        }
        if (node->IsNull()) {
            *node = Json::Object();
        }
        Json::Members& members = node->AsObject();
        // Looking at the last member is enough because of the sorted leaves: after "a/x/" and
        // "a/y/", a "b/" means that "a" is complete.
        if (members.empty() || members.back().first != key) {
            members.emplace_back(key, Json());
        }
        node = &members.back().second;
    }
    *node = std::move(value);
}

// Puts members in key order, and turns a node whose keys count up from 0 back into an array.
Json Shaped(Json node) {
    if (!node.IsObject()) {
        return node;
    }
    Json::Members& members = node.AsObject();
    // The leaves came in text order, where "10" precedes "2". Unless sorted by number, an array of
    // more than ten items would fail the index test below.
    std::ranges::sort(members, [](auto& a, auto& b) { return CompareKeys(a.first, b.first) < 0; });
    bool isArray = true;
    for (size_t i = 0; i < members.size(); ++i) {
        members[i].second = Shaped(std::move(members[i].second));
        // Keys "0", "1", "2" make an array; "0", "2" remain an object, as "2" stands at index 1.
        isArray = isArray && members[i].first == std::to_string(i);
    }
    if (!isArray) {
        return node;
    }
    Json::Array items;
    for (auto& [key, item] : members) {
        items.push_back(std::move(item));
    }
    return items;
}

// Takes the node by value, so that moving its parts out leaves the caller's copy whole. Array
// items get their index as key, the form in which the leaves are stored.
Json::Members ChildrenOf(Json node) {
    if (node.IsObject()) {
        return std::move(node.AsObject());
    }
    Json::Members children;
    for (size_t i = 0; i < node.Size(); ++i) {
        children.emplace_back(std::to_string(i), std::move(node.AsArray()[i]));
    }
    return children;
}

// A limit of 5 on 3 children gives 3, and no limit gives them all.
size_t CountWithin(std::optional<int> limit, size_t size) {
    if (limit && *limit <= 0) {
        throw std::invalid_argument("A query's limit must be above 0");
    }
    return limit ? std::min<size_t>(*limit, size) : size;
}

}  // namespace

LocalRealtimeDatabase::LocalRealtimeDatabase(ServiceWorker& worker, std::filesystem::path file)
    : LocalDatabase(worker, std::move(file), kSchema) {}

void LocalRealtimeDatabase::Get(TreePath path, Continuation<Json> done) {
    Run(std::move(done), [this, path] { return ReadNode(path); });
}

void LocalRealtimeDatabase::Query(TreeQuery query, Continuation<std::vector<Child>> done) {
    Run(std::move(done), [this, query] { return Select(query); });
}

void LocalRealtimeDatabase::Update(Changes changes, Continuation<> done) {
    Run(std::move(done), [this, changes] {
        Write(changes);
        return std::monostate();
    });
}

// The one worker is what keeps anything from coming between the read and the write.
void LocalRealtimeDatabase::RunTransaction(TreePath path, TransactionStep step,
                                           Continuation<TransactionOutcome> done) {
    Run(std::move(done), [this, path, step] {
        const Json current = ReadNode(path);
        const std::optional<Json> next = step(current);
        // Without a value from the step nothing is written and no listener is told; the outcome
        // then carries what was read.
        if (next) {
            Write({{path, *next}});
        }
        return TransactionOutcome{next.has_value(), next.value_or(current)};
    });
}

std::string LocalRealtimeDatabase::NewPushKey() {
    const std::scoped_lock held(_lock);
    // Rises even if the clock stands still or goes back: after 100, a clock at 90 gives 101 and
    // one at 250 gives 250.
    _lastPushTicks = std::max(_lastPushTicks + 1, Clock::Now().ticks);
    // The padding to 16 digits makes text order the same as tick order, and the leading letter
    // keeps `CompareKeys` from taking a key for a number.
    return fmt::format("k{:016x}{}", _lastPushTicks, SecureRandomHex(kPushKeyRandomBytes));
}

int LocalRealtimeDatabase::ListenForChildren(TreeQuery query, Continuation<Child> onChildAdded) {
    const auto listener =
        std::make_shared<Listener>(Listener{std::move(query), std::move(onChildAdded)});
    const std::scoped_lock held(_lock);
    _listeners.emplace(++_lastListener, listener);
    // The first look reports every child already there. It holds the listener weakly, so one that
    // is stopped before the worker gets here hears nothing.
    Run(Continuation<>(), [this, watched = std::weak_ptr(listener)] {
        if (const std::shared_ptr<Listener> attached = watched.lock()) {
            Notify(*attached);
        }
        return std::monostate();
    });
    return _lastListener;
}

void LocalRealtimeDatabase::StopListening(int listener) {
    // Does not wait for the worker: a notification already under way holds the listener itself and
    // may still call the handler.
    const std::scoped_lock held(_lock);
    _listeners.erase(listener);
}

Json LocalRealtimeDatabase::ReadNode(const TreePath& path) {
    Admit(Access::Read, path.Text(), path.IsValid());
    Json node;
    for (const SqlRow& leaf :
         File().Query("SELECT path, value FROM leaves WHERE path >= ? AND path < ? ORDER BY path",
                      {path.Text(), EndOf(path)})) {
        // The node's own path is cut off, so when reading "a/b/" the leaf "a/b/c/" is added as
        // "c/".
        AddLeaf(node, std::string_view(leaf.Text(0)).substr(path.Text().size()),
                Json::Parse(leaf.Text(1)).value());
    }
    return Shaped(std::move(node));
}

std::vector<RealtimeDatabase::Child> LocalRealtimeDatabase::Select(const TreeQuery& query) {
    const auto placeOf = [&](const Child& child) {
        return TreeQuery::Bound{child.second[query.orderByChild], child.first};
    };
    const auto compare = [](const TreeQuery::Bound& a, const TreeQuery::Bound& b) {
        const std::weak_ordering byValue = Compare(a.value, b.value);
        // A bound without a key ties with every child of its value. Starting at value 5 with key
        // "b" drops (5, "a") but keeps (5, "b") and (6, "a").
        return byValue == 0 && a.key && b.key ? CompareKeys(*a.key, *b.key) : byValue;
    };
    std::vector<Child> children = ChildrenOf(ReadNode(query.path));
    std::erase_if(children, [&](const Child& child) {
        return (query.startAt && compare(placeOf(child), *query.startAt) < 0) ||
               (query.endAt && compare(placeOf(child), *query.endAt) > 0);
    });
    // Stable, since the children come in key order and must keep it where their values are equal.
    std::ranges::stable_sort(children, [&](const Child& a, const Child& b) {
        return Compare(a.second[query.orderByChild], b.second[query.orderByChild]) < 0;
    });
    // The second limit applies to what the first leaves: of 8 children, the first 5 and then the
    // last 2 give the fourth and fifth.
    children.resize(CountWithin(query.limitToFirst, children.size()));
    children.erase(children.begin(),
                   children.end() - CountWithin(query.limitToLast, children.size()));
    return children;
}

void LocalRealtimeDatabase::Write(const Changes& changes) {
    // Covers all changes: an exception in any of them skips both the commit and the notifications.
    Transaction transaction(File());
    for (const auto& [path, value] : changes) {
        Admit(Access::Write, path.Text(), path.IsValid());
        File().Execute("DELETE FROM leaves WHERE path >= ? AND path < ?",
                       {path.Text(), EndOf(path)});
        // A plain value on the way there has to make room for a node.
        const std::string_view text = path.Text();
        // For "a/b/c/" this removes the rows "", "a/" and "a/b/". A null value only deletes, so it
        // needs no room. The closing slash is what brings `end` to the full length and stops the
        // loop.
        for (size_t end = 0; end < text.size() && !value.IsNull(); end = text.find('/', end) + 1) {
            File().Execute("DELETE FROM leaves WHERE path = ?", {text.substr(0, end)});
        }
        InsertLeaves(path, value);
    }
    transaction.Commit();
    // Only after the commit, as the listeners' queries read the new state from the file.
    NotifyListeners(changes);
}

void LocalRealtimeDatabase::InsertLeaves(const TreePath& path, const Json& value) {
    // Checked at each level, since the keys within the value become part of the path.
    if (!path.IsValid()) {
        throw std::invalid_argument("Not a valid path: " + path.Text());
    }
    // An empty object or array has no children and so leaves no row; it reads back as null, like a
    // deleted node.
    if (value.IsObject() || value.IsArray()) {
        for (const auto& [key, child] : ChildrenOf(value)) {
            InsertLeaves(path / key, child);
        }
    } else if (!value.IsNull()) {
        File().Execute("REPLACE INTO leaves VALUES (?, ?)", {path.Text(), value.Dump()});
    }
}

void LocalRealtimeDatabase::NotifyListeners(const Changes& changes) {
    // A copy, since a handler may start or stop a listener.
    std::unique_lock held(_lock);
    const auto listeners = _listeners;
    held.unlock();
    for (const auto& [number, listener] : listeners) {
        const std::string& watched = listener->query.path.Text();
        const auto touches = [&](const auto& change) {
            // Either may contain the other: a listener on "a/" is concerned by a change at "a/b/"
            // and by one at the root, but not by one at "ab/".
            return change.first.Text().starts_with(watched) ||
                   watched.starts_with(change.first.Text());
        };
        // Without known keys, the listener's first look has not been completed, and it is left to
        // that.
        if (listener->knownKeys && std::ranges::any_of(changes, touches)) {
            Notify(*listener);
        }
    }
}

void LocalRealtimeDatabase::Notify(Listener& listener) {
    std::vector<Child> children;
    try {
        children = Select(listener.query);
    } catch (const std::exception& failure) {
        // The known keys stay as they were, so children missed now still count as new in a later
        // look that succeeds.
        listener.onChildAdded(ServiceResult<Child>::Fault(failure.what()));
        return;
    }
    const std::set<std::string> known = listener.knownKeys.value_or(std::set<std::string>());
    // Starts afresh, so a child that drops out of the query is forgotten. With a and b known and b
    // and c found, c is reported, and a would be reported again on its return.
    listener.knownKeys.emplace();
    for (const Child& child : children) {
        listener.knownKeys->insert(child.first);
        if (!known.contains(child.first)) {
            listener.onChildAdded(ServiceResult<Child>::Of(child));
        }
    }
}

}  // namespace snug
