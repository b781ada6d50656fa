#pragma once

#include <functional>

#include "model/records/user.h"

namespace snug {

// Signs in with Facebook or Google behind the waiting screen. A failure is told to the player.
void StartSocialLogin(ClientLoginMethod method, std::function<void()> onSuccess);

}  // namespace snug
