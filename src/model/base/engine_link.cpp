#include "model/base/engine_link.h"

#include "platform/core/runtime.h"

namespace snug {

EngineLink& EngineLink::Get() {
    return Runtime::Service<EngineLink>();
}

EngineLink::EngineLink()
    : applicationKey([] { return ""; }),
      currentUserId([] { return "0"; }),
      serverTime(Clock::Now) {}

}  // namespace snug
