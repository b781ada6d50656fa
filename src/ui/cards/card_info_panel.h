#pragma once

#include <functional>
#include <vector>

#include "platform/core/template.h"
#include "ui/cards/card_frame_ui.h"
#include "ui/common/panel.h"

namespace snug {

class ShopUI;
class StatBoxUI;
struct Stat;

// What the pet's and the item's information popups share: the large card, its texts, the stat rows,
// and the buttons that buy, sell and use it.
class CardInfoPanel : public PopupPanel {
public:
    Ref<CardFrameUI> cardFrameUI;
    Ref<Text> cardRare;
    Ref<Text> cardType;
    Ref<Text> cardDescription;
    Ref<Object> statBoxAnchor;
    Template statBoxPrefab;
    Ref<Text> sellCostText;
    Ref<Image> sellPriceIcon;
    Ref<Text> buyCostText;
    Ref<Image> buyPriceIcon;
    Ref<Button> buyButton;
    Ref<Button> sellButton;
    Ref<Button> equipButton;
    std::vector<Ref<StatBoxUI>> statBoxUIs;
    // The slot that it was opened from.
    Ref<ShopUI> shopUI;

    // Shows the slot's price in place of the usual one. Call it after `Load`.
    void LoadShop(Ref<ShopUI> slot);
    void OnBuy();
    virtual void OnSell() = 0;
    virtual void OnUse() = 0;

protected:
    void ShowTexts(RareType rarity, std::string kind, std::string description);
    // In coins.
    void ShowPrices(int64_t buyCost, int64_t sellCost);
    // What is on sale can be bought, and what is owned can be sold and used.
    void ShowButtons(ItemState state, bool isConsumable);
    StatBoxUI& LoadStatItem(const Stat& stat, bool isValue, bool isAdd);
    // Keeps the first rows to be loaded again, rather than made, so that their texts keep their
    // pixels, as those of a panel made ahead.
    void ClearStats(std::size_t kept = 0);
    // Asks first; a sale closes this popup.
    void OfferSale(std::function<void()> sell);

private:
    std::size_t _statsLoaded = 0;
};

}  // namespace snug
