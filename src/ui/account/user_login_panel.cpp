/*
 * Offers the ways to log in on the welcome screen. Quick login closes the panel right after the
 * call to the engine, while a social login leaves it open until the sign-in succeeds.
 */
#include "ui/account/user_login_panel.h"

#include "backend/tarn_engine.h"
#include "platform/core/registry.h"
#include "platform/io/device.h"
#include "ui/account/social_login.h"

namespace snug {

SNUG_COMPONENT(UserLoginPanel, Component,
               SNUG_FIELDS(buttonFacebook, buttonGoogle, buttonApple, buttonAnonymous),
               SNUG_MESSAGES(OnLoginFacebook, OnLoginGoogle, OnQuickLogin));
SNUG_COMPONENT(AppleLoginUI, Component);

void UserLoginPanel::OnCreated() {
    // That maker's devices come without Google's services.
    buttonGoogle->SetActive(Device::Get().model.find("Huawei") == std::string::npos);
    buttonApple->SetActive(false);
}

void UserLoginPanel::OnQuickLogin() {
    TarnEngine::instance->LoginWithDeviceID();
    Close();
}

void UserLoginPanel::LogIn(ClientLoginMethod method) {
    // The panel may be removed before the sign-in ends, so the callback checks its handle first.
    StartSocialLogin(method, [self = Ref(this)] {
        if (self) {
            self->Close();
        }
    });
}

}  // namespace snug
