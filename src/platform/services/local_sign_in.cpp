/*
 * Answers both sign-ins from identities in the settings. Each sign-in works out its answer during
 * the call and then hands it over. Facebook's goes through the runtime, since its handlers belong
 * on the main thread, while Google's goes through the service worker.
 */
#include "platform/core/log.h"
#include "platform/services/local_services.h"

namespace snug {
namespace {

// A setting that is not a string reads as empty, which both sign-ins take as having no identity.
std::string TestIdentity(std::string_view setting) {
    const Json& identity = Runtime::Settings()[setting];
    return identity.IsString() ? identity.AsString() : "";
}

class LocalFacebook final : public FacebookService {
public:
    // It has no screen of its own, so the game is never covered.
    void Init(std::function<void()> onComplete, std::function<void(bool)> /*onShown*/) override {
        // Set first, because `onComplete` runs inside this call and may ask `IsInitialized`.
        _isInitialized = true;
        if (onComplete) {
            onComplete();
        }
    }

    bool IsInitialized() const override { return _isInitialized; }
    void ActivateApp() override { Log::Info("Facebook: app activated"); }

    void LogInWithReadPermissions(
        std::vector<std::string> permissions,
        std::function<void(const std::optional<FacebookAccessToken>&)> done) override {
        std::optional<FacebookAccessToken> token;
        // Without an identity the token stays none, the same answer as for a player who did not
        // log in. With one, all the permissions asked for are granted.
        if (std::string userId = TestIdentity("TestFacebookID"); !userId.empty()) {
            token = {std::move(userId), std::move(permissions)};
        }
        Runtime::Post([token, done = std::move(done)] { done(token); });
    }

    void LogOut() override { Log::Info("Facebook: logged out"); }

    void LogAppEvent(const FacebookAppEvent& event) override {
        Log::Info("Facebook: {} [{}={}]{}", event.name, event.parameter, event.value,
                  event.valueToSum ? fmt::format(" sum {}", *event.valueToSum) : "");
    }

private:
    bool _isInitialized = false;
};

class LocalGoogleSignIn final : public GoogleSignIn {
public:
    explicit LocalGoogleSignIn(ServiceWorker& worker) : _worker(worker) {}

    void SignIn(Continuation<GoogleUser> done) override {
        // `Result` runs here, in the capture, so the worker reads neither the configuration nor
        // the settings, and a later change to them does not alter this answer.
        _worker.Post([done = std::move(done), result = Result()] { done(result); });
    }

    void SignOut() override { Log::Info("Google: signed out"); }

private:
    ServiceResult<GoogleUser> Result() const {
        if (!configuration) {
            return ServiceResult<GoogleUser>::Fault("DeveloperError Sign-in is not configured");
        }
        const std::string email = TestIdentity("TestEmail");
        if (email.empty()) {
            return ServiceResult<GoogleUser>::Fault("InvalidAccount No TestEmail in the settings");
        }
        // "pat@home" gives "pat". Without an "@", `find` gives `npos` and the whole text becomes
        // the name.
        const std::string name = email.substr(0, email.find('@'));
        return ServiceResult<GoogleUser>::Of({name, email, "local-id-token:" + email});
    }

    ServiceWorker& _worker;
};

}  // namespace

void InstallLocalSignIns(OutsideServices& services) {
    services.facebook = std::make_unique<LocalFacebook>();
    services.google = std::make_unique<LocalGoogleSignIn>(services.worker);
}

}  // namespace snug
