#pragma once

#include <functional>
#include <string>

#include "platform/core/object.h"

namespace snug {

// Asks in the confirmation popup, and runs `onOk` at most once. Gives the popup's object; none, and
// nothing is asked, while the popup is showing another question.
Ref<Object> Confirm(const std::string& question, std::function<void()> onOk);

}  // namespace snug
