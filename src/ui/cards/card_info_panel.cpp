/*
 * Holds the common parts of a card's info panel: texts, prices, stat rows, and the buy, sell and
 * use buttons. ShowPrices sets coin prices and forgets the shop slot, so LoadShop has to come
 * after it for a slot's own price to show. Stat rows are reused: ClearStats rewinds the counter,
 * and each LoadStatItem fills the next row.
 */
#include "ui/cards/card_info_panel.h"

#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "model/util/text.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "ui/cards/stat_box_ui.h"
#include "ui/collection/collection_panel.h"
#include "ui/common/confirmation.h"
#include "ui/common/optional_parts.h"
#include "ui/shop/shop_panel.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(CardInfoPanel, PopupPanel,
               SNUG_FIELDS(cardFrameUI, cardRare, cardType, cardDescription, statBoxAnchor,
                           statBoxPrefab, sellCostText, sellPriceIcon, buyCostText, buyPriceIcon,
                           buyButton, sellButton, equipButton),
               SNUG_MESSAGES(OnBuy, OnSell, OnUse));

void CardInfoPanel::LoadShop(Ref<ShopUI> slot) {
    shopUI = std::move(slot);
    // Without a slot, the prices already on the panel stay.
    if (shopUI) {
        SetDrawing(buyPriceIcon, AssetManager::instance->GetPriceIcon(shopUI->priceType));
        SetText(buyCostText, FloatToText(shopUI->price));
    }
}

void CardInfoPanel::OnBuy() {
    PlayTapSound();
    // Disabled at once, so that a second tap cannot buy again; ShowButtons enables it for the next
    // card.
    buyButton->interactable = false;
    if (const Ref<ShopPanel> shop = UIManager::instance->shopPanel; shop && shopUI) {
        shop->OnConfirmPurchase(*shopUI);
        Close();
    }
}

void CardInfoPanel::ShowTexts(RareType rarity, std::string kind, std::string description) {
    if (cardRare) {
        cardRare->text = GameManager::GetRareTypeText(rarity);
        cardRare->color = AssetManager::instance->GetCardColor(rarity);
    }
    SetText(cardType, std::move(kind));
    SetText(cardDescription, std::move(description));
}

void CardInfoPanel::ShowPrices(int64_t buyCost, int64_t sellCost) {
    const Drawing coin = AssetManager::instance->GetPriceIcon(PriceType::Coin);
    shopUI = nullptr;
    SetDrawing(buyPriceIcon, coin);
    SetDrawing(sellPriceIcon, coin);
    SetText(buyCostText, std::to_string(buyCost));
    SetText(sellCostText, std::to_string(sellCost));
}

void CardInfoPanel::ShowButtons(ItemState state, bool isConsumable) {
    // This button and `equipButton` are used unchecked, so a template must have both.
    buyButton->interactable = true;
    SetShown(buyButton, state == ItemState::OnShop);
    SetShown(sellButton, IsOwned(state));
    SetShown(equipButton, IsOwned(state));
    SetLabel(*equipButton, UseLabel(state, isConsumable));
}

StatBoxUI& CardInfoPanel::LoadStatItem(const Stat& stat, bool isValue, bool isAdd) {
    statBoxAnchor->SetActive(true);
    // A row is made only when the kept ones are used up: with two rows kept, the first two stats
    // refill them and the third adds a new one.
    if (_statsLoaded == statBoxUIs.size()) {
        statBoxUIs.emplace_back(statBoxPrefab.Instantiate<StatBoxUI>(&*statBoxAnchor));
    }
    StatBoxUI& row = *statBoxUIs[_statsLoaded++];
    row.Load(stat, isValue, isAdd);
    return row;
}

void CardInfoPanel::ClearStats(std::size_t kept) {
    // Rows go from the end, so the first `kept` survive for reuse; a shorter list is left as it
    // is. The anchor stays hidden until a stat is loaded.
    while (statBoxUIs.size() > kept) {
        statBoxUIs.back()->Owner().Remove();
        statBoxUIs.pop_back();
    }
    _statsLoaded = 0;
    statBoxAnchor->SetActive(false);
}

void CardInfoPanel::OfferSale(std::function<void()> sell) {
    PlayTapSound();
    Confirm("Do you want to sell?", [self = Ref(this), sell = std::move(sell)] {
        // The sale comes first, so that the reloaded lists reflect it. The panel may be gone when
        // the player answers, so only closing it depends on the handle.
        sell();
        CollectionPanel::ReloadAll();
        if (self) {
            self->Close();
        }
    });
}

}  // namespace snug
