/*
 * Draws one slot from the fields that ShopPanel has set, and passes on a tap on it. Load shows the
 * contents by kind and then the price. Buy opens the info panel of a bound pet or item and gives
 * it the slot, while other slots go straight to ShopPanel::OnPurchase. What has been bought is
 * read from the player's data and not kept here, so a slot changes its look only when Load runs
 * again.
 */
#include "ui/shop/shop_ui.h"

#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "model/util/text.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "ui/cards/item_info_panel.h"
#include "ui/cards/pet_info_panel.h"
#include "ui/common/optional_parts.h"
#include "ui/shop/shop_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kFreeText = 37;

bool IsTaken(const std::vector<PlayerDailyDeal>& deals, int id) {
    return std::ranges::any_of(deals, [=](auto& deal) { return deal.itemId == id && deal.isBuy; });
}

}  // namespace

SNUG_COMPONENT(ShopUI, CardFrameUI,
               SNUG_FIELDS(priceText, priceIcon, pricePanel, freePanel, cardFrameUIs),
               SNUG_MESSAGES(Buy));

void ShopUI::Load() {
    const std::string amount = std::to_string(cardFrameData.number);
    switch (shopItemType) {
        case ShopItemType::Combo:
            SetText(cardNumber, amount);
            // The daily combo shows its cards, and the other combos the name of their chest. If
            // the tables do not know the chest, the name stays as it was.
            if (shopId == kDailyComboId) {
                ShowCards(cardFrameUIs, DailyComboCards());
            } else if (const std::shared_ptr<Item> chest = DataHolder::Item(cardFrameData.cardId)) {
                SetText(cardName, chest->GetName(0));
            }
            break;
        case ShopItemType::Chest:
            BindUnowned(ItemState::OnShop);
            ShowFace();
            break;
        case ShopItemType::Coin:
        case ShopItemType::Diamond:
            SetText(cardNumber, "x " + amount);
            break;
        case ShopItemType::Pet:
        case ShopItemType::Item:
            SetText(cardNumber, "x " + amount);
            ShowDeal();
            break;
        case ShopItemType::SeasonPass:
        case ShopItemType::Bonus:
            break;
    }
    ShowPrice();
}

void ShopUI::ShowDeal() {
    const GameManager& game = *GameManager::instance;
    const int id = cardFrameData.cardId;
    BindUnowned(ItemState::OnShop);
    ShowFace();
    // Marks a card that the player does not have yet. playerPet decides whether the id is looked
    // up among the pets or the items.
    SetShown(newIcon, !IsBought() && !(playerPet ? game.IsHavePet(id) : game.IsHaveItem(id)));
}

// Just one of three states is on: received when bought, otherwise the price above 0, or free at 0
// and below.
void ShopUI::ShowPrice() {
    const bool isBought = IsBought();
    Get<Button>()->interactable = !isBought;
    SetShown(receivedIcon, isBought);
    SetShown(pricePanel, !isBought && price > 0);
    SetShown(freePanel, !isBought && price <= 0);
    SetText(priceText, PriceLabel());
    SetDrawing(priceIcon, AssetManager::instance->GetPriceIcon(priceType));
    SetShown(priceIcon, priceType != PriceType::Money);
}

// ShopPanel also passes this text to the store as the shown price.
std::string ShopUI::PriceLabel() const {
    if (price <= 0) {
        return GameManager::Dialog(kFreeText);
    }
    return (priceType == PriceType::Money ? "$" : "") + FloatToText(price);
}

bool ShopUI::IsBought() const {
    const PlayerData& player = GameManager::instance->myPlayer;
    switch (shopItemType) {
        case ShopItemType::Pet:
            return IsTaken(player.dailyDealPetIds, cardFrameData.cardId);
        case ShopItemType::Item:
            return IsTaken(player.dailyDealItemIds, cardFrameData.cardId);
        case ShopItemType::SeasonPass:
            return player.isVip;
        // Chests, coins, diamonds and combos can be bought again and again.
        default:
            return false;
    }
}

void ShopUI::Buy() {
    PlayTapSound();
    UIManager& ui = *UIManager::instance;
    // The bound card decides the way, not shopItemType.
    if (playerPet) {
        ui.OnPetInfoPanel(playerPet);
        // A popup that was open already is about another pet.
        if (ui.petInfoPanel && ui.petInfoPanel->playerPet == playerPet) {
            ui.petInfoPanel->LoadShop(this);
        }
    } else if (playerItem) {
        ui.OnItemInfoPanel(playerItem);
        if (ui.itemInfoPanel) {
            ui.itemInfoPanel->LoadShop(this);
        }
    } else if (ui.shopPanel) {
        ui.shopPanel->OnPurchase(*this);
    }
}

// The position in playerCombos gives the kind: entry 0 is a pet, entry 1 an item. An empty list
// gives no cards. ShopUI::Load and ShopPanel::GrantCombo both use this, so the cards shown and
// granted are chosen by the same rule.
std::vector<CardFrameData> DailyComboCards() {
    const std::vector<PlayerDailyDeal>& combo = GameManager::instance->myPlayer.playerCombos;
    std::vector<CardFrameData> cards;
    if (!combo.empty() && DataHolder::Pet(combo[0].itemId)) {
        cards.emplace_back(combo[0].itemId, CardFrameType::Pet, 1);
    }
    if (combo.size() > 1 && DataHolder::Item(combo[1].itemId)) {
        cards.emplace_back(combo[1].itemId, CardFrameType::Item, 1);
    }
    return cards;
}

}  // namespace snug
