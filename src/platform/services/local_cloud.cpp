/*
 * Stands in for the cloud client with the settings and a folder named "cloud" in the data folder.
 * The settings decide what is available, what remote config holds and which messages arrive; the
 * folder keeps ids, stored objects and the two database files. `InstallLocalCloud` creates the
 * parts and gives them one shared worker, on which their continuations and handlers run. Work is
 * queued with a bare `this`, so a part has to live until its queued work has run.
 */
#include <filesystem>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/services/local_document_store.h"
#include "platform/services/local_realtime_database.h"
#include "platform/services/local_services.h"

namespace snug {
namespace {

namespace fs = std::filesystem;

const Json& CloudSetting(std::string_view name) {
    return Runtime::Settings()["LocalCloud"][name];
}

// Compares with an explicit false instead of testing for truth, so a null setting does not count
// as off.
bool IsOff(const Json& setting) {
    return setting == Json(false);
}

// `Dump` alone would put quotes around a text and turn null into a word. A number or a bool does
// go through it, so 5 becomes "5".
std::string TextOf(const Json& value) {
    if (value.IsNull()) {
        return "";
    }
    return value.IsString() ? value.AsString() : value.Dump();
}

// What `work` gives, or else why it threw.
template <class T>
ServiceResult<T> Attempt(const std::function<T()>& work) {
    // An exception must not leave the worker's task, or `done` would never hear of the operation.
    // Only those derived from `std::exception` are turned into faults.
    try {
        return ServiceResult<T>::Of(work());
    } catch (const std::exception& failure) {
        return ServiceResult<T>::Fault(failure.what());
    }
}

// What the stand-ins share.
class LocalCloudPart {
public:
    explicit LocalCloudPart(ServiceWorker& worker)
        : _worker(worker), _folder(Runtime::Options().dataFolder / "cloud") {}

protected:
    ServiceWorker& _worker;
    const fs::path _folder;
};

class LocalCloudApp final : public CloudApp, LocalCloudPart {
public:
    using LocalCloudPart::LocalCloudPart;

    void CheckAndFixDependencies(Continuation<DependencyStatus> done) override {
        // Read on the calling thread, so the queued work carries nothing but the finished status
        // and the continuation.
        const DependencyStatus status = IsOff(CloudSetting("Available"))
                                            ? DependencyStatus::UnavailableDisabled
                                            : DependencyStatus::Available;
        _worker.Post([=] { done(ServiceResult<DependencyStatus>::Of(status)); });
    }

    // The worker is shared with the other parts, so draining it covers their continuations as
    // well.
    void Dispose() override { _worker.Drain(); }
};

class LocalCloudAuth final : public CloudAuth, LocalCloudPart {
public:
    using LocalCloudPart::LocalCloudPart;

    std::optional<CloudUser> CurrentUser() override {
        // The file is the mark that someone has signed in, so it is looked for before `User` asks
        // for an id. This runs on the caller's thread, unlike signing in.
        return fs::exists(UserFile()) ? std::optional(User()) : std::nullopt;
    }

    void SignInAnonymously(Continuation<CloudUser> done) override {
        _worker.Post([this, done = std::move(done)] {
            done(Attempt<CloudUser>([this] { return User(); }));
        });
    }

private:
    fs::path UserFile() const { return _folder / "anonymous-user"; }
    CloudUser User() const { return {LastingId(UserFile()), ""}; }
};

// Its server is the settings.
class LocalRemoteConfig final : public RemoteConfig, LocalCloudPart {
public:
    using LocalCloudPart::LocalCloudPart;

    void Fetch(Continuation<> done) override {
        _worker.Post([this, done = std::move(done)] {
            // Nothing is copied: a fetch only notes whether the settings hold an object to serve.
            // The values themselves are read at each `GetValue`.
            _isFetched = CloudSetting("RemoteConfig").IsObject();
            done(_isFetched ? ServiceResult<>() : ServiceResult<>::Fault("nothing is published"));
        });
    }

    // Takes over the outcome of the latest fetch. Until a fetch has succeeded and this has run
    // after it, `GetValue` gives an empty text.
    void Activate() override { _isActive = _isFetched.load(); }

    std::string GetValue(std::string_view key) override {
        return _isActive ? TextOf(CloudSetting("RemoteConfig")[key]) : "";
    }

private:
    // Atomic because the worker sets it while `Activate` may read it on another thread.
    std::atomic<bool> _isFetched = false;
    std::atomic<bool> _isActive = false;
};

class LocalCloudStorage final : public CloudStorage, LocalCloudPart {
public:
    using LocalCloudPart::LocalCloudPart;

    void PutBytes(std::string path, std::string bytes, Continuation<> done) override {
        // The path is resolved before the work is queued. A refused one travels along as an empty
        // optional, so that its fault too reaches `done` on the worker.
        _worker.Post([file = FileOf(path), bytes = std::move(bytes), done = std::move(done)] {
            // Dereferences `file`, so it may run only once `file` is known to hold a path.
            const auto write = [&] {
                WriteWholeFile(*file, bytes, FileAccess::Private);
                return std::monostate();
            };
            done(file ? Attempt<std::monostate>(write)
                      : ServiceResult<>::Fault("The object cannot be stored"));
        });
    }

    void GetDownloadUrl(std::string path, Continuation<std::string> done) override {
        _worker.Post([file = FileOf(path), done = std::move(done)] {
            // With an error code, a failing file system query counts as no such object instead of
            // throwing.
            std::error_code failure;
            done(file && fs::is_regular_file(*file, failure)
                     ? ServiceResult<std::string>::Of("file://" + fs::absolute(*file).string())
                     : ServiceResult<std::string>::Fault("The object does not exist"));
        });
    }

private:
    // None for a path that leads out of the bucket.
    std::optional<fs::path> FileOf(std::string_view path) const {
        // Dropping the root turns "/a/b" into "a/b", and normalizing resolves inner steps, so
        // "a/../b" becomes "b". Whatever still climbs out keeps its ".." at the front, as
        // "a/../../b" becomes "../b"; testing the first part is therefore enough.
        const fs::path inside = fs::path(path).relative_path().lexically_normal();
        if (inside.empty() || *inside.begin() == "..") {
            return std::nullopt;
        }
        return _folder / "storage" / inside;
    }
};

// Registers the device, then delivers the messages that the settings list.
class LocalPushMessaging final : public PushMessaging, LocalCloudPart {
public:
    using LocalCloudPart::LocalCloudPart;

    void Subscribe(std::function<void(const std::string&)> onToken,
                   std::function<void(const PushMessage&)> onMessage) override {
        _worker.Post([this, onToken = std::move(onToken), onMessage = std::move(onMessage)] {
            // The token goes out before the first message, within the same piece of work.
            onToken(LastingId(_folder / "push-token"));
            const Json& messages = CloudSetting("PushMessages");
            for (size_t i = 0; i < messages.Size(); ++i) {
                const Json& message = messages[i];
                // The last field is the message's whole JSON, so entries besides title and body
                // reach the handler too.
                onMessage(
                    {"local", TextOf(message["title"]), TextOf(message["body"]), message.Dump()});
            }
        });
    }
};

}  // namespace

void CheckLocalCloudFolder() {
    const fs::path folder = Runtime::Options().dataFolder / "cloud";
    CheckOwnEntry(folder, EntryKind::Folder);
    // These names repeat those in `UserFile` and `Subscribe`, and the database names below those
    // in `InstallLocalCloud`; a change there has to be made here too.
    for (const char* file : {"anonymous-user", "push-token"}) {
        CheckOwnEntry(folder / file);
    }
    for (const char* file : {"tree.db", "documents.db"}) {
        // SQLite keeps its write-ahead log, shared memory and rollback journal beside the database
        // under such endings.
        for (const char* ending : {"", "-wal", "-shm", "-journal", ".lock"}) {
            CheckOwnEntry(folder / (std::string(file) + ending));
        }
    }
}

void InstallLocalCloud(OutsideServices& services) {
    services.cloudApp = std::make_unique<LocalCloudApp>(services.worker);
    services.auth = std::make_unique<LocalCloudAuth>(services.worker);
    services.remoteConfig = std::make_unique<LocalRemoteConfig>(services.worker);
    services.storage = std::make_unique<LocalCloudStorage>(services.worker);
    services.messaging = std::make_unique<LocalPushMessaging>(services.worker);
    const fs::path folder = Runtime::Options().dataFolder / "cloud";
    services.realtimeDatabase =
        std::make_unique<LocalRealtimeDatabase>(services.worker, folder / "tree.db");
    services.documentStore =
        std::make_unique<LocalDocumentStore>(services.worker, folder / "documents.db");
}

}  // namespace snug
