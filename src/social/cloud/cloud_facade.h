#pragma once

#include <optional>
#include <string>

#include "backend/api/api_callbacks.h"
#include "model/base/base_model.h"
#include "platform/services/document_store.h"
#include "platform/services/realtime_database.h"

// What the stores on the two cloud databases share. docs/social.md has the layout of their data.
namespace snug {

class CloudApp;

// The base of a store: one for each run, made on the main thread. Its continuations run on a worker
// thread, so a callback that is not said to be queued must leave the game's state alone.
class CloudFacade {
protected:
    // What a new store does when the realtime database has not been opened yet.
    enum class Opening { Never, AsItIs, WithoutPersistence };

    explicit CloudFacade(Opening opening);
    ~CloudFacade() { AwaitContinuations(); }

    // Null until it has been opened.
    static RealtimeDatabase* Tree();
    static TreePath UserPath(const std::string& userId) { return TreePath() / "users" / userId; }
    void AwaitContinuations();

    DocumentStore& _firestore;

private:
    CloudApp& _app;
};

// The pattern for a store that listens to a node: its handlers only log a database's error.
class FirebaseFacade : CloudFacade {
public:
    using ChildEvent = ServiceResult<RealtimeDatabase::Child>;

    static FirebaseFacade& GetInstance();

    FirebaseFacade() : CloudFacade(Opening::Never) {}

    void Initialize() {}
    static void HandleChildAdded(const ChildEvent& event) { LogIfFailed(event); }
    static void HandleChildChanged(const ChildEvent& event) { LogIfFailed(event); }
    static void HandleChildRemoved(const ChildEvent& event) { LogIfFailed(event); }
    static void HandleChildMoved(const ChildEvent& event) { LogIfFailed(event); }

private:
    static void LogIfFailed(const ChildEvent& event);
};

// A record as the tree holds it.
Json StoredForm(const BaseModel& record);
// A plain value as text, which is how numbers are read.
std::string StoredText(const Json& value);

// None unless the node is an object.
template <class T>
std::optional<T> RecordIn(const Json& node) {
    if (!node.IsObject()) {
        return std::nullopt;
    }
    T record;
    record.ReadJson(node);
    return record;
}

// Has the engine's callback queue run the action, if there is one.
void Enqueue(ApiAction action);

template <class T>
void Enqueue(ApiResult<T> callback, std::type_identity_t<T> result) {
    if (callback) {
        Enqueue([callback = std::move(callback), result = std::move(result)] { callback(result); });
    }
}

}  // namespace snug
