#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/enum.h"
#include "platform/services/service_result.h"

// What the game needs of a cloud client. Every operation may be called from any thread.
namespace snug {

SNUG_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableOther);

// The client as a whole.
class CloudApp {
public:
    virtual ~CloudApp() = default;

    virtual void CheckAndFixDependencies(Continuation<DependencyStatus> done) = 0;
    // Returns once every continuation that was under way has run. Main thread only.
    virtual void Dispose() = 0;
};

struct CloudUser {
    std::string userId;
    std::string displayName;
};

class CloudAuth {
public:
    virtual ~CloudAuth() = default;

    // Whoever signed in, be it in an earlier run.
    virtual std::optional<CloudUser> CurrentUser() = 0;
    virtual void SignInAnonymously(Continuation<CloudUser> done) = 0;
};

// Named texts that the maker can change without a release.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Always asks the server. The values take effect with `Activate`.
    virtual void Fetch(Continuation<> done) = 0;
    virtual void Activate() = 0;
    // Empty for a key that has no value.
    virtual std::string GetValue(std::string_view key) = 0;
};

class CloudStorage {
public:
    virtual ~CloudStorage() = default;

    virtual void PutBytes(std::string path, std::string bytes, Continuation<> done) = 0;
    virtual void GetDownloadUrl(std::string path, Continuation<std::string> done) = 0;
};

struct PushMessage {
    std::string from;
    std::string title;
    std::string body;
    std::string rawData;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;

    // The handlers are called on a worker thread, until the `CloudApp` is disposed.
    virtual void Subscribe(std::function<void(const std::string& token)> onToken,
                           std::function<void(const PushMessage&)> onMessage) = 0;
};

}  // namespace snug
