#pragma once

#include <functional>
#include <string>

#include "platform/core/clock.h"

namespace snug {

// The few things that records and helpers need of the backend client, which sets them as it starts.
struct EngineLink {
    static EngineLink& Get();

    std::function<std::string()> applicationKey;
    std::function<std::string()> currentUserId;
    // In UTC.
    std::function<DateTime()> serverTime;

    // Without an engine: no key, the user "0" and the device's clock.
    EngineLink();
};

}  // namespace snug
