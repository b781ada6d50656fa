/*
 * Runs the Google sign-in and sorts its result into completion, error or cancel callbacks.
 * DoGoogleLogin needs a configured adaptor; the service's answer then goes through the engine's
 * callback queue to Conclude, which picks the callback. The initialised flag belongs to the shared
 * adaptor, while the configuration is kept in the service.
 */
#include "backend/adaptors/google_adaptor.h"

#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"
#include "platform/services/outside_services.h"

namespace snug {
namespace {

GoogleAdaptor& Adaptor() {
    return Runtime::Service<GoogleAdaptor>();
}

GoogleSignIn& Google() {
    return *OutsideServices::Get().google;
}

void Conclude(const ServiceResult<GoogleUser>& result, const SignInCompletion& onComplete,
              const ApiAction& onError, const ApiAction& onCancel) {
    // Both statuses without a user are dealt with before `value` is read.
    if (result.status == ServiceStatus::Faulted) {
        if (result.error.empty()) {
            ApiUtils::LogError("[GoogleAdaptor] Got Unexpected Exception?!?");
        } else {
            ApiUtils::LogError("[GoogleAdaptor] Got Error: {}", result.error);
        }
        ApiUtils::Log("[GoogleAdaptor] user is faulted: ");
        CallIfGiven(onError);
        return;
    }
    if (result.status == ServiceStatus::Cancelled) {
        ApiUtils::Log("[GoogleAdaptor] User Canceled");
        CallIfGiven(onCancel);
        return;
    }
    const GoogleUser& user = result.value;
    ApiUtils::Log("[GoogleAdaptor] Welcome: {}!", user.displayName);
    ApiUtils::Log("[GoogleAdaptor] Email = {}", ApiUtils::Mask(user.email));
    // A sign-in that succeeded still ends as an error when its email fails the check. The
    // completion gets the id token as its first argument, not a user id.
    if (ApiUtils::IsValidEmail(user.email)) {
        onComplete(user.idToken, ClientLoginMethod::LOGIN_GOOGLE, user.email, "");
    } else {
        CallIfGiven(onError);
    }
}

}  // namespace

void GoogleAdaptor::Initialize(const std::string& webClientId) {
    // The first configuration stays: a later call with another webClientId, including the one from
    // DoGoogleLogout, does not replace it.
    if (!Google().configuration) {
        Google().configuration = {
            .WebClientId = webClientId, .RequestEmail = true, .RequestIdToken = true};
    }
    Adaptor()._isInitialized = true;
    ApiUtils::Log("[GoogleAdaptor] configuration initialized: True");
}

bool GoogleAdaptor::IsInitialized() {
    return Adaptor()._isInitialized;
}

void GoogleAdaptor::DoGoogleLogin(const std::string& webClientId,
                                  SignInCompletion OnCompleteGoogleLogin, ApiAction OnError,
                                  ApiAction OnCancel) {
    const bool isInitialized = Adaptor()._isInitialized;
    ApiUtils::Log("[GoogleAdaptor] check initialized: {}", ApiUtils::BoolText(isInitialized));
    // A call before initialisation only configures the service and reports an error; signing in
    // takes another call.
    if (!isInitialized) {
        Initialize(webClientId);
        CallIfGiven(OnError);
        return;
    }
    try {
        // value() throws when the configuration is empty, and the catch below turns that into
        // OnError.
        ApiUtils::Log("[GoogleAdaptor] Web Client Id: {}",
                      Google().configuration.value().WebClientId);
        Google().SignIn([=](const ServiceResult<GoogleUser>& result) {
            // The queued task copies the result and the callbacks, since it runs after the
            // service's reference to the result may have ended.
            TarnEngine::EnqueueCallbackTask(
                [=] { Conclude(result, OnCompleteGoogleLogin, OnError, OnCancel); });
        });
    } catch (const std::exception& failure) {
        ApiUtils::Log("[GoogleAdaptor] exception {}", failure.what());
        // Called directly, not through the queue, so OnError can run before DoGoogleLogin returns.
        CallIfGiven(OnError);
    }
}

void GoogleAdaptor::DoGoogleLogout(const std::string& webClientId) {
    Google().SignOut();
    // Leaves the adaptor marked as initialised, so the next login goes straight to the sign-in.
    Initialize(webClientId);
}

}  // namespace snug
