#pragma once

#include <string>

#include "backend/adaptors/sign_in_completion.h"
#include "backend/api/api_callbacks.h"

namespace snug {

// Google's sign-in, which gives an e-mail address and an ID token.
class GoogleAdaptor {
public:
    static void Initialize(const std::string& webClientId);
    static bool IsInitialized();
    // The outcome comes through the callback queue. An attempt before `Initialize` does that, and
    // fails at once.
    static void DoGoogleLogin(const std::string& webClientId,
                              SignInCompletion OnCompleteGoogleLogin, ApiAction OnError,
                              ApiAction OnCancel);
    static void DoGoogleLogout(const std::string& webClientId);

private:
    bool _isInitialized = false;
};

}  // namespace snug
