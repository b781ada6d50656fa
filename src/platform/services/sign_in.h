#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service_result.h"

// The two social sign-ins. Their operations are called on the main thread.
namespace snug {

struct FacebookAccessToken {
    std::string userId;
    std::vector<std::string> permissions;
};

// An app event has one parameter.
struct FacebookAppEvent {
    std::string name;
    std::optional<float> valueToSum;
    std::string parameter;
    std::string value;
};

// All its handlers are called on the main thread.
class FacebookService {
public:
    virtual ~FacebookService() = default;

    // `onShown` is told false while the service's own screen covers the game, and true after.
    virtual void Init(std::function<void()> onComplete, std::function<void(bool)> onShown) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;

    // Gives none when the player did not log in.
    virtual void LogInWithReadPermissions(
        std::vector<std::string> permissions,
        std::function<void(const std::optional<FacebookAccessToken>&)> done) = 0;
    virtual void LogOut() = 0;
    virtual void LogAppEvent(const FacebookAppEvent& event) = 0;
};

struct GoogleSignInConfiguration {
    std::string WebClientId;
    bool RequestEmail = false;
    bool RequestIdToken = false;
};

struct GoogleUser {
    std::string displayName;
    std::string email;
    std::string idToken;
};

class GoogleSignIn {
public:
    // Must be set before a sign-in.
    std::optional<GoogleSignInConfiguration> configuration;

    virtual ~GoogleSignIn() = default;

    // A fault's text is its status name, a blank and a message.
    virtual void SignIn(Continuation<GoogleUser> done) = 0;
    virtual void SignOut() = 0;
};

}  // namespace snug
