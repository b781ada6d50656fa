#pragma once

#include <functional>

#include "model/records/user.h"
#include "platform/core/object.h"

namespace snug {

// Marks a panel that has an Apple button. The game offers no such sign-in, only the sign-out.
class AppleLoginUI final : public Component {};

// Signs in with Facebook or Google behind the waiting screen. A failure is told to the player.
void StartSocialLogin(ClientLoginMethod method, std::function<void()> onSuccess);

}  // namespace snug
