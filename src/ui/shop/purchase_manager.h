#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"

namespace snug {

// Hands purchases for money to the store, and grants those that it confirms. A confirmed purchase
// is saved until the player's own house is there to receive it. It lives for the whole run.
class PurchaseManager final : public Component {
public:
    static constexpr int kSpecialOfferId = 11;

    static inline Ref<PurchaseManager> instance;

    // The store's product ids, by shop id.
    std::vector<std::string> consumableIds;

    void OnCreated() override;
    void OnFrame() override;

    // Whether that is the product of the shop id.
    bool Is(int shopId, const std::string& productId) const;
    void Buy(int shopId, const std::string& shownPrice);
    // The store passes its currency's code as `price`, and its price text as `currency`.
    void OnPurchaseConsumableComplete(const std::string& productId, const std::string& price,
                                      const std::string& currency);

private:
    void GrantPaidProducts();
    void Grant(const std::string& productId);
    static void GrantSpecialOffer();

    // Paid for, and not yet granted.
    std::vector<std::string> _paidProducts;
};

}  // namespace snug
