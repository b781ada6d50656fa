#pragma once

#include <functional>
#include <string>

namespace snug {

enum class ClientLoginMethod;

// Who a social sign-in says the player is. It runs on the main thread.
using SignInCompletion = std::function<void(std::string socialId, ClientLoginMethod method,
                                            std::string email, std::string phone)>;

}  // namespace snug
