/*
 * Turns Facebook logins into the sign-in callbacks of the backend, and game events into Facebook
 * app events. A login result ends in the completion or in the error callback, depending on the
 * token and on a check of its user id. Events pass through ParameterOf, which both filters them
 * and names their one parameter. A purchase also looks up its price through TarnEventHelper.
 */
#include "backend/adaptors/facebook_adaptor.h"

#include "backend/api/api_utils.h"
#include "backend/events/tarn_event_helper.h"
#include "model/records/user.h"
#include "platform/services/outside_services.h"

namespace snug {
namespace {

FacebookService& Facebook() {
    return *OutsideServices::Get().facebook;
}

// The name under which an event's detail is reported; null for an event that is not reported.
const char* ParameterOf(TarnEventType type) {
    switch (type) {
        case TarnEventType::ConfirmPaymentItem:
            return "product";
        case TarnEventType::LevelUp:
            return "level";
        case TarnEventType::WinMatch:
        case TarnEventType::WinArena:
        case TarnEventType::LoseMatch:
            return "Match";
        case TarnEventType::VideoAdRewarded:
        case TarnEventType::InterstitialAdShow:
            return "AdSource";
        case TarnEventType::ArenaUp:
            return "Arena";
        // An event type without a case above is dropped by OnEvent, so a new type must be listed
        // here before Facebook gets it.
        default:
            return nullptr;
    }
}

}  // namespace

void FacebookAdaptor::DoFacebookLogin(SignInCompletion onCompleteFacebookLogin,
                                      ApiAction onErrorCallback) {
    // Captures copies, so the callbacks stay valid if the result comes after DoFacebookLogin has
    // returned.
    const auto onResult = [=](const std::optional<FacebookAccessToken>& token) {
        if (!token) {
            ApiUtils::Log("User cancelled login");
            CallIfGiven(onErrorCallback);
            return;
        }
        ApiUtils::Log("Facebook user: {}", ApiUtils::Mask(token->userId));
        if (ApiUtils::IsValidFacebookId(token->userId)) {
            // Called without CallIfGiven, unlike the error callback, so the caller must supply a
            // completion.
            onCompleteFacebookLogin(token->userId, ClientLoginMethod::LOGIN_FACEBOOK, "", "");
        } else {
            CallIfGiven(onErrorCallback);
        }
        for (const std::string& permission : token->permissions) {
            ApiUtils::Log("{}", permission);
        }
    };
    Facebook().LogInWithReadPermissions({"public_profile"}, onResult);
}

void FacebookAdaptor::DoFacebookLogout() {
    Facebook().LogOut();
}

void FacebookAdaptor::OnEvent(TarnEventType type, const std::string& detail,
                              const std::string& /*value*/) {
    const char* parameter = ParameterOf(type);
    if (!parameter || !Facebook().IsInitialized()) {
        return;
    }
    FacebookAppEvent event{EnumName(type), std::nullopt, parameter, detail};
    if (type == TarnEventType::ConfirmPaymentItem) {
        // Only a purchase carries a sum: product "gems" priced 4.99 gives parameter "product",
        // detail "gems" and valueToSum 4.99.
        event.valueToSum = GetPrice(detail);
        // The lambda holds `event` by reference, so it must not run after this method has
        // returned.
        TarnEventHelper::ReportPurchase([&] { Facebook().LogAppEvent(event); });
    } else {
        Facebook().LogAppEvent(event);
    }
}

void FacebookAdaptor::OnEvent(const std::string& name, const std::string& detail,
                              const std::string& /*value*/) {
    if (Facebook().IsInitialized()) {
        // The parameter is "level" whatever the event's name is.
        Facebook().LogAppEvent({name, std::nullopt, "level", detail});
    }
}

float FacebookAdaptor::GetPrice(std::string_view productId) {
    const ProductStoreDetail* product = TarnEventHelper::GetInstance().FindProduct(productId);
    return product ? product->Price : 0;
}

}  // namespace snug
