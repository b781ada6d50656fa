#pragma once

#include <functional>

#include "model/records/user.h"
#include "platform/core/object.h"

namespace snug {

// The welcome screen, on which a player without an account chooses how to log in.
class UserLoginPanel final : public Component {
public:
    Ref<Object> buttonFacebook;
    Ref<Object> buttonGoogle;
    Ref<Object> buttonApple;
    Ref<Object> buttonAnonymous;

    void OnCreated() override;

    void OnLoginFacebook() { LogIn(ClientLoginMethod::LOGIN_FACEBOOK); }
    void OnLoginGoogle() { LogIn(ClientLoginMethod::LOGIN_GOOGLE); }
    void OnQuickLogin();
    void Close() { Owner().Remove(); }

private:
    void LogIn(ClientLoginMethod method);
};

// On the Apple button, which is hidden: only that maker's devices have its sign-in.
class AppleLoginUI final : public Component {
public:
    void OnLoginApple(const std::function<void()>& /*onCompleteCallBack*/) {}
};

}  // namespace snug
