#pragma once

#include <string>
#include <string_view>

#include "backend/adaptors/sign_in_completion.h"
#include "backend/api/api_callbacks.h"
#include "model/records/tarn_event_type.h"

namespace snug {

// Facebook's login and app events. The game initialises the service; until then events are dropped.
class FacebookAdaptor {
public:
    // A cancelled login counts as an error.
    static void DoFacebookLogin(SignInCompletion onCompleteFacebookLogin,
                                ApiAction onErrorCallback);
    static void DoFacebookLogout();

    // Only purchases, progress and ads are reported, and never with their value.
    static void OnEvent(TarnEventType type, const std::string& detail, const std::string& value);
    static void OnEvent(const std::string& name, const std::string& detail,
                        const std::string& value);
    // In dollars; 0 for an unknown product.
    static float GetPrice(std::string_view productId);
};

}  // namespace snug
