/*
 * Confirms a purchase without charging: it builds a receipt with the clock's ticks as transaction
 * id and hands it to `onConfirmed` through `Runtime::Post`, not from within the call.
 */
#include "platform/services/app_store.h"

#include "platform/core/clock.h"
#include "platform/core/runtime.h"

namespace snug {

void SandboxStore::Purchase(const std::string& productId, const std::string& shownPrice,
                            OnConfirmed onConfirmed) {
    const Json receipt =
        Json::Object({{"Store", "Sandbox"}, {"TransactionID", std::to_string(Clock::Now().ticks)}});
    const StorePurchase purchase{productId, receipt.Dump(), "USD", shownPrice};
    Runtime::Post([purchase, onConfirmed = std::move(onConfirmed)] { onConfirmed(purchase); });
}

}  // namespace snug
