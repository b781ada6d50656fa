#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/json.h"
#include "platform/services/service_result.h"

namespace snug {

// A place in the realtime tree; by default its root. A key that is not exactly one segment makes
// the path invalid for good, and every operation on an invalid path fails.
class TreePath {
public:
    // Not empty, at most 768 bytes, and without control characters or any of / . # $ [ ]
    static bool IsValidKey(std::string_view key);

    TreePath operator/(std::string_view key) const;

    bool IsValid() const { return _isValid; }
    // "users/7/"; "" for the root.
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    bool _isValid = true;
};

// Some of a node's children, in order.
struct TreeQuery {
    // A place in that order; it takes part itself. Ordered by key, only the key counts.
    struct Bound {
        Json value;
        // Among children of equal value. Without one, all of them take part.
        std::optional<std::string> key;
    };

    static Bound AtKey(std::string key) { return {{}, std::move(key)}; }

    TreePath path;
    // The children's member to order by; "" orders by key.
    std::string orderByChild;
    std::optional<Bound> startAt;
    std::optional<Bound> endAt;
    std::optional<int> limitToFirst;
    std::optional<int> limitToLast;
};

// One JSON tree in the cloud. Null, and an empty object or array, are the same as no value.
// Operations may be called from any thread, take effect in the order called, and may be left
// without a continuation.
class RealtimeDatabase {
public:
    using Child = std::pair<std::string, Json>;
    using Changes = std::vector<std::pair<TreePath, Json>>;
    // Gives the new value for the current one, or none to leave it. It may be asked more than once.
    using TransactionStep = std::function<std::optional<Json>(const Json& current)>;
    struct TransactionOutcome {
        bool isCommitted = false;
        Json value;
    };

    virtual ~RealtimeDatabase() = default;

    virtual void Get(TreePath path, Continuation<Json> done) = 0;
    virtual void Query(TreeQuery query, Continuation<std::vector<Child>> done) = 0;
    // All of the changes or none.
    virtual void Update(Changes changes, Continuation<> done = {}) = 0;
    virtual void RunTransaction(TreePath path, TransactionStep step,
                                Continuation<TransactionOutcome> done) = 0;

    void Set(TreePath path, Json value, Continuation<> done = {}) {
        Update({{std::move(path), std::move(value)}}, std::move(done));
    }
    void Remove(TreePath path, Continuation<> done = {}) {
        Set(std::move(path), {}, std::move(done));
    }

    // A unique key that sorts after all those made before it.
    virtual std::string NewPushKey() = 0;

    // The handler hears of the children that the query has now, and then of each that enters it.
    // Gives a number above 0 to stop it by.
    virtual int ListenForChildren(TreeQuery query, Continuation<Child> onChildAdded) = 0;
    virtual void StopListening(int listener) = 0;

    // Whether the device keeps a copy of the tree for use offline.
    virtual void SetPersistenceEnabled(bool isEnabled) = 0;
};

}  // namespace snug
