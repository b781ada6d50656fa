/*
 * Stocks the shop's slots and turns a tap on one into a payment and a grant. Load collects the
 * slots and fills them, the deals from lists in myPlayer and the packs from the constant tables
 * here. OnPurchase asks, OnConfirmPurchase takes the payment, and Grant hands over the goods,
 * saves the player and loads the panel again. For a price in money, the way leads through the
 * PurchaseManager, which returns to OnPurchaseComplete with a product id. The shop ids given out
 * while stocking link the two, so Load must come before such a grant.
 */
#include "ui/shop/shop_panel.h"

#include <fmt/core.h>

#include <span>

#include "game/manager/game_manager.h"
#include "game/player/levels.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "model/util/utils.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/widgets/text.h"
#include "ui/common/confirmation.h"
#include "ui/home/home_ui.h"
#include "ui/shop/chest.h"
#include "ui/shop/purchase_manager.h"

namespace snug {
namespace {

constexpr int kCoinsText = 6;
constexpr int kDiamondsText = 7;
constexpr int kTooFewCoinsText = 217;
constexpr int kTooFewDiamondsText = 218;
constexpr int kBuyForText = 304;

constexpr int kFirstDealId = 50;
constexpr size_t kPetDeals = 6;
constexpr size_t kFewestItemDeals = 6;
constexpr int kSeasonPassDiamonds = 199;

// The shelf decides how to read a pack: price is in its currency, and number counts diamonds,
// coins or chests. In a combo, number is the coins that come with the cards.
struct Pack {
    float price;
    int number;
    // The item row of the chest that it is, or comes with.
    int chestId = 0;
};

// What a run of slots with consecutive shop ids has in common.
struct Shelf {
    int firstShopId;
    ShopItemType kind;
    PriceType currency;
    CardFrameType card;
    // The span owns nothing. It points into the constant tables below, which last as long as the
    // program.
    std::span<const Pack> packs;
};

constexpr Pack kChests[] = {{60, 1, 128}, {500, 1, 129}, {1000, 1, 130}};
constexpr Pack kDiamondPacks[] = {{0.99f, 99},    {4.99f, 600},   {9.99f, 1400},
                                  {19.99f, 3200}, {49.99f, 9000}, {99.99f, 20000}};
constexpr Pack kCoinPacks[] = {{60, 4000}, {500, 40000}, {4500, 400000}};
constexpr Pack kCombos[] = {
    {0.99f, 10000, 128}, {2.99f, 20000, 129}, {7.99f, 100000, 130}, {19.99f, 300000}};
constexpr Pack kSeasonPass[] = {{4.99f, kSeasonPassDiamonds}};

using Kind = ShopItemType;
using Card = CardFrameType;
// Slots sold for money use the ids 0 to 10 without a gap: diamonds 0 to 5, the pass 6 and the
// combos 7 to 10, followed by PurchaseManager::kSpecialOfferId. These ids index consumableIds, so
// moving a pack changes which product is bought. The deals and the shelves priced in diamonds have
// ids from 50 up.
constexpr Shelf kChestShelf{100, Kind::Chest, PriceType::Diamond, Card::Item, kChests};
constexpr Shelf kDiamondShelf{0, Kind::Diamond, PriceType::Money, Card::Diamond, kDiamondPacks};
constexpr Shelf kCoinShelf{150, Kind::Coin, PriceType::Diamond, Card::Coin, kCoinPacks};
constexpr Shelf kComboShelf{7, Kind::Combo, PriceType::Money, Card::Coin, kCombos};
constexpr Shelf kPassShelf{6, Kind::SeasonPass, PriceType::Money, Card::Diamond, kSeasonPass};

// Each pack needs a slot, or at() throws; slots beyond the packs are left as they were. For the
// third combo, index 2 gives shop id 7 + 2 = 9, a price of 7.99, 100000 coins and chest 130.
void Stock(const std::vector<Ref<ShopUI>>& slots, const Shelf& shelf) {
    for (size_t index = 0; const Pack& pack : shelf.packs) {
        ShopUI& slot = *slots.at(index);
        slot.shopId = shelf.firstShopId + static_cast<int>(index++);
        slot.shopItemType = shelf.kind;
        slot.priceType = shelf.currency;
        slot.price = pack.price;
        slot.cardFrameData = {pack.chestId, shelf.card, pack.number};
        slot.Load();
    }
}

// A slot without a deal, or with one that the tables do not know, is hidden.
void StockDeal(ShopUI& slot, const std::vector<PlayerDailyDeal>& deals, size_t index, bool isPet) {
    // Past the end of the list the id is -1. The reads of deals[index] below rely on the tables
    // having no such row.
    const int id = index < deals.size() ? deals[index].itemId : -1;
    const bool isKnown = isPet ? DataHolder::Pet(id) != nullptr : DataHolder::Item(id) != nullptr;
    slot.Owner().SetActive(isKnown);
    if (isKnown) {
        slot.shopItemType = isPet ? Kind::Pet : Kind::Item;
        slot.priceType = deals[index].priceType;
        slot.price = static_cast<float>(deals[index].price);
        slot.cardFrameData = {id, isPet ? Card::Pet : Card::Item, deals[index].number};
        slot.Load();
    }
}

// Deals already in the list stay, so loading the shop again does not change them: a list of 4 with
// a count of 6 gets two more.
void TopUp(std::vector<PlayerDailyDeal>& deals, size_t count, int (*drawId)(), auto priceOf) {
    while (deals.size() < count) {
        const int id = drawId();
        // Without this the loop would not end, since a failed draw adds nothing to the list.
        if (id < 0) {
            return;
        }
        PlayerDailyDeal& deal = deals.emplace_back();
        deal.itemId = id;
        deal.number = 1;
        deal.price = priceOf(id);
        HomeUI::SetDealPriceType(deal);
    }
}

void MarkBought(std::vector<PlayerDailyDeal>& deals, int id) {
    for (PlayerDailyDeal& deal : deals) {
        // The flag is only ever set here, not cleared. Deals are matched by id, as in
        // ShopUI::IsBought, so two deals with the same id count as bought together.
        deal.isBuy |= deal.itemId == id;
    }
}

int CostOf(const ShopUI& slot) {
    // Drops any fraction and keeps the result between 0 and the largest int. A negative price
    // costs 0, so that paying it cannot add to the balance.
    return std::max(0, Saturate(static_cast<int64_t>(slot.price)));
}

// Tells the player when the coins or diamonds do not suffice.
bool CanAfford(const ShopUI& slot) {
    const GameManager& game = *GameManager::instance;
    // Whatever is not priced in coins is measured against the diamonds, so callers test
    // IsPaidInGame first.
    const bool isCoins = slot.priceType == PriceType::Coin;
    if (CostOf(slot) <= (isCoins ? game.GetCoin() : game.GetDiamond())) {
        return true;
    }
    TarnManager::instance->OnNotificationPopup(isCoins ? kTooFewCoinsText : kTooFewDiamondsText);
    return false;
}

bool IsPaidInGame(const ShopUI& slot) {
    return slot.priceType == PriceType::Coin || slot.priceType == PriceType::Diamond;
}

}  // namespace

SNUG_COMPONENT(ShopPanel, TabPanel,
               SNUG_FIELDS(itemAnchor, diamondAnchor, coinAnchor, chestAnchor, combo1, combo2,
                           combo3, combo4, seasonPass, dailyDealDuration));

// The order in which the children are found decides which deal or pack, and so which shop id, each
// slot gets.
void ShopPanel::Load() {
    shopUIs = Owner().GetAllInChildren<ShopUI>();
    items = itemAnchor->GetAllInChildren<ShopUI>();
    chests = chestAnchor->GetAllInChildren<ShopUI>();
    diamonds = diamondAnchor->GetAllInChildren<ShopUI>();
    coins = coinAnchor->GetAllInChildren<ShopUI>();
    LoadDailyDeal();
    LoadPacks();
}

void ShopPanel::ReLoad() {
    Scene::Broadcast("ChangeLanguage");
    Load();
}

void ShopPanel::OnFrame() {
    dailyDealDuration->text = Utils::GetTimeRemain();
    // The day's reset waits for the server, and may come after the shop was opened.
    if (_shownResetTime != GameManager::instance->myPlayer.lastResetTime) {
        Load();
    }
}

void ShopPanel::LoadDailyDeal() {
    GenRandomDailyDeals();
    const PlayerData& player = GameManager::instance->myPlayer;
    // Noting the reset here stops OnFrame from loading the panel again on every frame.
    _shownResetTime = player.lastResetTime;
    for (size_t index = 0; index < items.size(); ++index) {
        items[index]->shopId = kFirstDealId + static_cast<int>(index);
        // Slot 5 shows pet deal 5 under shop id 55, and slot 6 shows item deal 0 under shop id 56.
        if (index < kPetDeals) {
            StockDeal(*items[index], player.dailyDealPetIds, index, true);
        } else {
            StockDeal(*items[index], player.dailyDealItemIds, index - kPetDeals, false);
        }
    }
}

void ShopPanel::GenRandomDailyDeals() {
    PlayerData& player = GameManager::instance->myPlayer;
    // The price functions read the table row without a test, so a drawn id must be negative or
    // known to the tables.
    TopUp(player.dailyDealPetIds, kPetDeals, GameManager::GetRandomPetID,
          [](int id) { return GameManager::GetPricePet(DataHolder::Pet(id)->rareType); });
    TopUp(player.dailyDealItemIds, kFewestItemDeals, GameManager::GetRandomItemID,
          [](int id) { return GameManager::GetPriceItem(DataHolder::Item(id)->rareType); });
}

void ShopPanel::LoadPacks() {
    Stock(chests, kChestShelf);
    Stock(diamonds, kDiamondShelf);
    Stock(coins, kCoinShelf);
    // The order matters: combo4 gets id 10, which is ShopUI::kDailyComboId.
    Stock({combo1, combo2, combo3, combo4}, kComboShelf);
    Stock({seasonPass}, kPassShelf);
}

void ShopPanel::OnPurchase(ShopUI& shopUI) {
    if (shopUI.priceType == PriceType::Money) {
        OnConfirmPurchase(shopUI);
    } else if (IsPaidInGame(shopUI) && CanAfford(shopUI)) {
        const int unit = shopUI.priceType == PriceType::Coin ? kCoinsText : kDiamondsText;
        const std::string question = fmt::format("{} {} {}", GameManager::Dialog(kBuyForText),
                                                 CostOf(shopUI), GameManager::Dialog(unit));
        // The panel or the slot may be gone by the time the player answers.
        Confirm(question, [self = Ref(this), slot = Ref(&shopUI)] {
            if (self && slot) {
                self->OnConfirmPurchase(*slot);
            }
        });
    }
}

void ShopPanel::OnConfirmPurchase(ShopUI& shopUI) {
    GameManager& game = *GameManager::instance;
    // What OnPurchase tested is tested again, because the deal or the balance may have changed
    // while the question was open.
    if (shopUI.IsBought()) {
        return;
    }
    if (shopUI.priceType == PriceType::Money) {
        PurchaseManager::instance->Buy(shopUI.shopId, shopUI.PriceLabel());
    } else if (IsPaidInGame(shopUI) && CanAfford(shopUI)) {
        if (shopUI.priceType == PriceType::Coin) {
            game.AddCoin(-CostOf(shopUI));
        } else {
            game.AddDiamond(-CostOf(shopUI));
        }
        Grant(shopUI);
    }
}

void ShopPanel::OnPurchaseComplete(const std::string& id) {
    for (const Ref<ShopUI>& slot : shopUIs) {
        // The price type is compared too, because a slot that was never stocked has shop id 0, the
        // id of the first diamond pack.
        if (slot->priceType == PriceType::Money &&
            PurchaseManager::instance->Is(slot->shopId, id)) {
            // Grant ends in Load, which replaces shopUIs, so the loop must not go on after it.
            Grant(*slot);
            return;
        }
    }
}

void ShopPanel::Grant(const ShopUI& slot) {
    GameManager& game = *GameManager::instance;
    const CardFrameData card = slot.cardFrameData;
    switch (slot.shopItemType) {
        case Kind::Coin:
            game.AddCoin(card.number);
            break;
        // The pass holds its 199 diamonds as the card's number, so it shares the next case.
        case Kind::SeasonPass:
            game.myPlayer.isVip = true;
            [[fallthrough]];
        case Kind::Diamond:
            game.AddDiamond(card.number);
            break;
        case Kind::Pet:
        case Kind::Item:
            GrantCards({card});
            MarkBought(
                slot.playerPet ? game.myPlayer.dailyDealPetIds : game.myPlayer.dailyDealItemIds,
                card.cardId);
            Close();
            break;
        case Kind::Chest:
            GrantChest(slot);
            Close();
            break;
        case Kind::Combo:
            GrantCombo(slot);
            Close();
            break;
        case Kind::Bonus:
            break;
    }
    game.SavePlayer();
    Load();
}

void ShopPanel::GrantChest(const ShopUI& slot) {
    GrantCards(NextChest(slot.Rarity()));
    int& bought = GameManager::instance->myPlayer.chestBuy.at(RarityIndex(slot.Rarity()));
    // Added in 64 bits and then limited, so the count stops at the largest int instead of
    // overflowing.
    bought = Saturate(int64_t{bought} + 1);
}

void ShopPanel::GrantCombo(const ShopUI& slot) {
    GameManager::instance->AddCoin(slot.cardFrameData.number);
    // The first three combos follow the order of RareType: id 8 gives 8 - 7 = 1, its second value.
    // For the daily combo the result is not used.
    const auto rarity = static_cast<RareType>(slot.shopId - kComboShelf.firstShopId);
    GrantCards(slot.shopId == ShopUI::kDailyComboId ? DailyComboCards() : DrawChest(rarity));
}

}  // namespace snug
