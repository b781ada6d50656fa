#pragma once

#include <compare>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json.h"
#include "platform/io/database.h"
#include "platform/services/service_result.h"
#include "platform/services/service_worker.h"

namespace snug {

// What the stand-ins for the two cloud databases share: a SQLite file, which only the worker
// touches and only once it is needed, and a way for a test to make operations fail.
class LocalDatabase {
public:
    enum class Access { Read, Write };
    using FailureRule = std::function<bool(Access access, std::string_view path)>;

    // Operations fail while the rule holds for them. It is asked on the worker.
    void FailWhen(FailureRule rule);

protected:
    LocalDatabase(ServiceWorker& worker, std::filesystem::path file, const char* schema);

    // Has the worker run `work` and then `done`. An exception in `work` is the operation's fault.
    template <class T, class Work>
    void Run(Continuation<T> done, Work work) {
        _worker.Post([done = std::move(done), work = std::move(work)] {
            ServiceResult<T> result;
            try {
                result.value = work();
            } catch (const std::exception& failure) {
                result = ServiceResult<T>::Fault(failure.what());
            }
            if (done) {
                done(result);
            }
        });
    }

    // Throws unless the path is valid and the failure rule lets the access through.
    void Admit(Access access, const std::string& path, bool isValid);
    Database& File();

    // Nothing, then false, true, numbers, texts, and last whatever has parts.
    static std::weak_ordering Compare(const Json& a, const Json& b);

private:
    ServiceWorker& _worker;
    const std::filesystem::path _path;
    const char* const _schema;
    std::optional<Database> _file;
    std::mutex _ruleLock;
    FailureRule _rule;
};

}  // namespace snug
