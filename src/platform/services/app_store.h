#pragma once

#include <functional>
#include <string>

namespace snug {

struct StorePurchase {
    std::string productId;
    std::string receipt;
    // Such as "USD" and "$4.99".
    std::string isoCurrencyCode;
    std::string localizedPrice;
};

// The platform's store, in which consumable products are bought for money. Main thread only.
class AppStore {
public:
    using OnConfirmed = std::function<void(const StorePurchase&)>;

    virtual ~AppStore() = default;

    // A sandbox charges nothing and has no payment screen, so the game must ask in its place.
    virtual bool IsSandbox() const = 0;
    // `shownPrice` is what the player was shown. `onConfirmed` runs in a later frame, and never for
    // a purchase that is not paid.
    virtual void Purchase(const std::string& productId, const std::string& shownPrice,
                          OnConfirmed onConfirmed) = 0;
};

// Confirms every purchase, at the price that was shown.
class SandboxStore final : public AppStore {
public:
    bool IsSandbox() const override { return true; }
    void Purchase(const std::string& productId, const std::string& shownPrice,
                  OnConfirmed onConfirmed) override;
};

}  // namespace snug
