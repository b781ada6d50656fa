#pragma once

#include "platform/core/text.h"
#include "platform/services/local_document_store.h"
#include "platform/services/local_realtime_database.h"
#include "platform/services/outside_services.h"
#include "social/social_server_test.h"

namespace snug {

// User "42", logged in on the development backend, with the cloud's stand-ins ready. What a worker
// thread has written may be read once `Finish` has returned.
class CloudTest : public SocialServerTest {
protected:
    using Access = LocalDatabase::Access;

    CloudTest() {
        // An id of two digits stands out in a path or a text, where "1" would not.
        server->WithStore([](ServerStore& store) {
            store.database.Execute("INSERT INTO sqlite_sequence (name, seq) VALUES ('users', 41)");
        });
        EXPECT_EQ(PlayAs("Ann"), "42");
    }

    static LocalRealtimeDatabase& Tree() {
        return dynamic_cast<LocalRealtimeDatabase&>(*OutsideServices::Get().realtimeDatabase);
    }
    static LocalDocumentStore& Documents() {
        return dynamic_cast<LocalDocumentStore&>(*OutsideServices::Get().documentStore);
    }

    // Lets the worker and the callback queue run dry.
    void Finish() { Play(2 * kTick); }

    // By a path such as "users/7".
    Json Stored(std::string_view path) {
        Json node;
        Tree().Get(At(path), [&](const ServiceResult<Json>& read) { node = read.value; });
        runtime->Settle();
        return node;
    }
    void Store(std::string_view path, std::string_view json) {
        Tree().Set(At(path), Json::Parse(json).value());
    }
    // That access to paths that start so fails; null ends it.
    void Break(Access broken, const char* start) {
        runtime->Settle();
        const auto rule = [=](Access access, std::string_view path) {
            return start && access == broken && path.starts_with(start);
        };
        Tree().FailWhen(rule);
        Documents().FailWhen(rule);
    }

    static TreePath At(std::string_view path) {
        TreePath place;
        for (const std::string_view key : Split(path, '/')) {
            place = place / key;
        }
        return place;
    }

    // Runs an operation that takes a success and an error callback, and tells which were called.
    std::string Outcome(const std::function<void(ApiAction, ApiAction)>& operation) {
        std::string heard;
        operation([&] { heard += "ok"; }, [&] { heard += "error"; });
        Finish();
        return heard;
    }

    // Runs an operation that takes a callback of T, and gives what that was handed.
    template <class T>
    T Result(const std::function<void(ApiResult<T>)>& operation) {
        std::vector<T> results;
        operation([&](const T& result) { results.push_back(result); });
        Finish();
        EXPECT_EQ(results.size(), 1u);
        return results.at(0);
    }
};

}  // namespace snug
