#pragma once

#include <string>
#include <vector>

#include "ui/common/panel.h"
#include "ui/shop/shop_ui.h"

namespace snug {

// The shop tab. It fills its slots and carries out purchases: what costs coins or diamonds at once,
// and what costs money when the PurchaseManager reports that the store has confirmed it.
class ShopPanel final : public TabPanel {
public:
    // The children of each are slots: 6 pets and then 12 items, 6 and 3 packs, and 3 chests.
    Ref<Object> itemAnchor;
    Ref<Object> diamondAnchor;
    Ref<Object> coinAnchor;
    Ref<Object> chestAnchor;
    Ref<ShopUI> combo1;
    Ref<ShopUI> combo2;
    Ref<ShopUI> combo3;
    Ref<ShopUI> combo4;
    Ref<ShopUI> seasonPass;
    Ref<Text> dailyDealDuration;

    // Every slot, and those below each anchor.
    std::vector<Ref<ShopUI>> shopUIs;
    std::vector<Ref<ShopUI>> items;
    std::vector<Ref<ShopUI>> chests;
    std::vector<Ref<ShopUI>> diamonds;
    std::vector<Ref<ShopUI>> coins;

    void Load() override;
    void ReLoad() override;
    void OnFrame() override;

    // Asks before spending coins or diamonds.
    void OnPurchase(ShopUI& shopUI);
    // Pays and grants, or hands the slot's product to the store.
    void OnConfirmPurchase(ShopUI& shopUI);
    // Grants the slot of a product that has been paid for, if there is one.
    void OnPurchaseComplete(const std::string& id);

private:
    void LoadDailyDeal();
    // Tops each list of deals up to six.
    static void GenRandomDailyDeals();
    void LoadPacks();
    void Grant(const ShopUI& slot);
    void GrantChest(const ShopUI& slot);
    void GrantCombo(const ShopUI& slot);

    // The reset whose deals are shown.
    std::string _shownResetTime;
};

}  // namespace snug
