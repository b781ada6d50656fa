#pragma once

#include "ui/cards/card_frame_ui.h"

namespace snug {

SNUG_ENUM(ShopItemType, Combo, Bonus, Chest, Coin, Diamond, Pet, Item, SeasonPass);

// One slot of the shop: a card with a price. The shop panel says what it sells.
class ShopUI final : public CardFrameUI {
public:
    // The combo whose pet and item change every day.
    static constexpr int kDailyComboId = 10;

    // For what is sold for money, its place among the store's products.
    int shopId = 0;
    ShopItemType shopItemType = ShopItemType::Combo;
    PriceType priceType = PriceType::Coin;
    // Money is in dollars.
    float price = 0;

    Ref<Text> priceText;
    Ref<Image> priceIcon;
    Ref<Object> pricePanel;
    Ref<Object> freePanel;
    // The contents of the daily combo.
    std::vector<Ref<CardFrameUI>> cardFrameUIs;

    void Load();
    // Its button.
    void Buy();

    // A deal that has been taken today, or the pass of a player who has it.
    bool IsBought() const;
    // As it is shown: "$4.99", or "60" beside a currency's icon.
    std::string PriceLabel() const;

private:
    void ShowDeal();
    void ShowPrice();
};

// Today's pet and item of the daily combo, as far as the tables know them.
std::vector<CardFrameData> DailyComboCards();

}  // namespace snug
