#pragma once

#include <map>
#include <mutex>
#include <set>

#include "platform/services/local_database.h"
#include "platform/services/realtime_database.h"

namespace snug {

// The stand-in for the realtime tree: one SQLite row for each plain value, under its path.
class LocalRealtimeDatabase final : public RealtimeDatabase, public LocalDatabase {
public:
    LocalRealtimeDatabase(ServiceWorker& worker, std::filesystem::path file);

    void Get(TreePath path, Continuation<Json> done) override;
    void Query(TreeQuery query, Continuation<std::vector<Child>> done) override;
    void Update(Changes changes, Continuation<> done = {}) override;
    void RunTransaction(TreePath path, TransactionStep step,
                        Continuation<TransactionOutcome> done) override;
    std::string NewPushKey() override;
    int ListenForChildren(TreeQuery query, Continuation<Child> onChildAdded) override;
    void StopListening(int listener) override;
    // Its only copy is the local one.
    void SetPersistenceEnabled(bool /*isEnabled*/) override {}

private:
    struct Listener {
        TreeQuery query;
        Continuation<Child> onChildAdded;
        // The worker's own. None until the listener has heard of the children that were there.
        std::optional<std::set<std::string>> knownKeys;
    };

    // On the worker.
    Json ReadNode(const TreePath& path);
    std::vector<Child> Select(const TreeQuery& query);
    void Write(const Changes& changes);
    void InsertLeaves(const TreePath& path, const Json& value);
    void NotifyListeners(const Changes& changes);
    void Notify(Listener& listener);

    std::mutex _lock;
    std::map<int, std::shared_ptr<Listener>> _listeners;
    int _lastListener = 0;
    int64_t _lastPushTicks = 0;
};

}  // namespace snug
