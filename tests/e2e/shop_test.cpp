/*
 * Plays the shop as a player would, through scripted taps and waits, and compares the purse,
 * possessions and deals in the live player data before and after. The fixture enters the house
 * before a test's body runs, and a later EnterHouse starts the house again on the same saved
 * player, which is how tests check that a purchase lasts. Tests that need money call BeRich first
 * and count from the two constants below, so other spending has to be subtracted from those.
 * Purchases for real money go through the sandbox store's two messages.
 */
#include "game/manager/game_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "house/items/base_floor_item.h"
#include "platform/core/scene.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/text.h"
#include "support/game_test.h"
#include "ui/cards/item_info_panel.h"
#include "ui/lobby/game_panel.h"
#include "ui/shop/purchase_manager.h"
#include "ui/shop/shop_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// A new player has 500 coins and no diamonds. The largest diamond pack gives 20000, of which 4500
// pay for the 400000 coins, leaving 400500 coins and 15500 diamonds.
constexpr int kRichCoins = 500 + 400000;
constexpr int kRichDiamonds = 20000 - 4500;

class ShopTest : public GameTest {
protected:
    ShopTest() { EnterHouse(); }

    // A reference into the running game: writing through it changes the player, and a value needed
    // after a purchase has to be copied first.
    static PlayerData& Me() { return Game().myPlayer; }

    // With the largest pack of diamonds, and then the largest of coins.
    void BeRich() {
        // Diamonds come first because the coins are paid for with them. The shop is closed at the
        // end, so callers start from the house and open it themselves.
        Do("tap OnShopDiamond\n tap Diamonds5");
        PayInSandbox();
        Do("tap Coins2\n tap OK\n tap ToPets\n tap ShopPanel/Close");
    }

    // The ids of the last two items and the last two pets.
    static std::vector<int> LatestFour() {
        // Needs at least two items and two pets. The order, older before newer and items before
        // pets, is the one in which a chest's preview lists its cards.
        return {Me().items.end()[-2]->itemId, Me().items.back()->itemId,
                Me().petDatas.end()[-2]->iD, Me().petDatas.back()->iD};
    }

    // Needs the chest's information panel open, so it is read before the purchase.
    static std::vector<int> Previewed() {
        std::vector<int> ids;
        for (const Ref<CardFrameUI>& card : UIManager::instance->itemInfoPanel->chestContains) {
            ids.push_back(card->cardFrameData.cardId);
        }
        return ids;
    }

    // Call it straight after the tap that starts a payment. Both messages are waited for, because
    // the goods are checked as soon as this returns.
    void PayInSandbox() {
        Do(R"(until "This is a sandbox store: nothing is charged. Complete the purchase?"
              tap OK
              until "Thank you! Your purchase is complete."
              tap NotificationPopup/OK
              wait 1)");
    }
};

TEST_F(ShopTest, TheFreeDealCanBeTakenOnceADay) {
    const int treat = Me().dailyDealItemIds.at(9).itemId;
    Do("tap OnShopPanel\n until Item9/Free\n tap Item9\n tap OnBuy\n wait 1");
    EXPECT_EQ(Game().GetPlayerItemNumber(treat), 1);
    EXPECT_EQ(Game().GetCoin(), 500);

    // Entering again shows that the deal's being taken was saved, not just drawn on the card.
    EnterHouse();
    Do("tap OnShopPanel\n until Item9/Bought");
    Try("tap Item9");
    EXPECT_FALSE(Sees("OnBuy"));

    // 86400 seconds are one day, after which the deal is free again.
    Do("clock 86400");
    EnterHouse();
    Do("tap OnShopPanel\n until Item9/Free");
}

TEST_F(ShopTest, ABoughtPetAndItemArriveInTheHouse) {
    BeRich();
    const PlayerDailyDeal pet = Me().dailyDealPetIds.at(0);
    // An exclusive type would not do here: the test ends by counting one more floor item in the
    // house.
    const auto isPlacedAtOnce = [](const PlayerDailyDeal& deal) {
        return !IsExclusive(DataHolder::Item(deal.itemId)->itemType);
    };
    // This is an iterator into the player's own list, read again for its price after the purchase,
    // so nothing in between may rebuild that list. The pet's deal above is a copy.
    const auto item = std::ranges::find_if(Me().dailyDealItemIds, isPlacedAtOnce);
    const size_t placed = Scene::FindAll<BaseFloorItem>().size();

    Do("tap OnShopPanel\n tap Pet0\n tap OnBuy\n wait 1");
    EXPECT_FALSE(Sees("Shelf"));
    Do(fmt::format("tap OnShopPanel\n until Pet0/Bought\n tap Item{}\n tap OnBuy",
                   item - Me().dailyDealItemIds.begin()));

    // The item is paid in coins, the pet in either currency. A pet for 100 diamonds would leave
    // 15400 diamonds and take nothing from the coins but the item's price.
    const bool isForCoins = pet.priceType == PriceType::Coin;
    EXPECT_EQ(Game().GetCoin(), kRichCoins - item->price - (isForCoins ? pet.price : 0));
    EXPECT_EQ(Game().GetDiamond(), kRichDiamonds - (isForCoins ? 0 : pet.price));
    EXPECT_TRUE(PlayUntil([&] { return Game().charController.size() == 2; }));
    EXPECT_EQ(Game().GetPetObject(2)->playerPet->iD, pet.itemId);
    EXPECT_EQ(Scene::FindAll<BaseFloorItem>().size(), placed + 1);
}

TEST_F(ShopTest, WhatCannotBePaidForIsRefused) {
    const auto& deals = Me().dailyDealItemIds;
    // The dearest deal has to cost more than the 500 coins of a new player for the refusal to
    // come.
    const auto dear = std::ranges::max_element(deals, {}, &PlayerDailyDeal::price);
    const size_t owned = Me().items.size();
    Do(fmt::format("tap OnShopPanel\n tap Item{}", dear - deals.begin()));
    Do(R"(tap OnBuy
          until "You don't have enough coins."
          tap OK
          tap ToCoins
          tap Coins0
          until "You don't have enough diamonds.")");
    EXPECT_EQ(Game().GetCoin(), 500);
    EXPECT_EQ(Me().items.size(), owned);
}

TEST_F(ShopTest, AChestHoldsWhatItsPreviewShowed) {
    BeRich();
    std::vector<int> first;
    for (int chest = 0; chest < 2; ++chest) {
        Do("tap OnShopPanel\n tap ToChests\n tap Chest1\n until Content3");
        const std::vector<int> preview = Previewed();
        // The wait gives the preview time to change, which it must not: the chest has to grant the
        // cards shown before it.
        Do("wait 5\n tap OnBuy\n wait 1");
        EXPECT_EQ(LatestFour(), preview);
        // The exchange returns the previous preview while storing this one. The first pass
        // compares with an empty list, the second with the first chest, so two chests in a row
        // must differ.
        EXPECT_NE(std::exchange(first, preview), preview);
    }
    // Two chests at 500 diamonds each.
    EXPECT_EQ(Game().GetDiamond(), kRichDiamonds - 1000);
}

TEST_F(ShopTest, OneConfirmationIsOnePurchase) {
    BeRich();
    Do("tap OnShopCoin\n tap Coins0\n until \"Buy this for 60 diamonds?\"\n tap OK");
    // A second press on the same popup, right after the tap on OK, must not buy again: 60 diamonds
    // go once, for 4000 coins. The cancelled question afterwards costs nothing.
    TarnManager::instance->confirmationPopup->okButton->Click();
    Do("wait 1\n tap Coins0\n tap Cancel");
    EXPECT_EQ(Game().GetCoin(), kRichCoins + 4000);
    EXPECT_EQ(Game().GetDiamond(), kRichDiamonds - 60);
}

TEST_F(ShopTest, TheSandboxSellsDiamondsThePassAndCombos) {
    Do("tap OnShopDiamond\n tap Diamonds1\n tap Cancel\n wait 1\n tap Diamonds0");
    PayInSandbox();
    // The cancelled Diamonds1 adds nothing, so 99 is the Diamonds0 pack alone.
    EXPECT_EQ(Game().GetDiamond(), 99);

    Do("tap ToBundles\n tap SeasonPass");
    PayInSandbox();
    EXPECT_TRUE(Me().isVip && Sees("SeasonPass/Bought"));
    EXPECT_EQ(Game().GetDiamond(), 99 + 199);

    Do("tap Combo3");
    PayInSandbox();
    EXPECT_EQ(DataHolder::Pet(LatestFour()[2])->rareType, RareType::Epic);
    EXPECT_EQ(DataHolder::Item(LatestFour()[0])->rareType, RareType::Epic);

    Do("tap OnShopPanel\n tap Combo4");
    PayInSandbox();
    EXPECT_EQ(Me().petDatas.back()->iD, Me().playerCombos.at(0).itemId);
    EXPECT_EQ(Me().items.back()->itemId, Me().playerCombos.at(1).itemId);
    // Coins are checked once, at the end, so the sum covers all that was bought here.
    EXPECT_EQ(Game().GetCoin(), 500 + 100000 + 300000);
}

TEST_F(ShopTest, TheShopAndTheGamesAreMadeAheadWhileTheHouseIsIdleAndOpenAsMade) {
    Do("wait 1");
    UIManager& ui = *UIManager::instance;
    const Ref<ShopPanel> shop = ui.shopPanel;
    ASSERT_TRUE(shop);
    // A panel made ahead must leave no trace: it is inactive, does not count as a popup, and its
    // tab is not marked as opened.
    EXPECT_FALSE(shop->Owner().IsActiveSelf());
    EXPECT_FALSE(ui.IsPopUpOpen());
    EXPECT_FALSE(ui.WasOpened(HomeTab::Shop));
    EXPECT_FALSE(Sees("ShopPanel/Close"));
    const int firstDeal = shop->items.at(0)->cardFrameData.cardId;

    // The tab of games follows, with its many texts.
    const Ref<GamePanel> games = ui.gamePanel;
    ASSERT_TRUE(games);
    EXPECT_FALSE(games->Owner().IsActiveSelf());
    EXPECT_FALSE(ui.WasOpened(HomeTab::Games));

    Do("tap OnShopPanel\n until ShopPanel/Close");
    // The same object with the same first deal shows that opening neither rebuilt the panel nor
    // dealt anew.
    EXPECT_EQ(ui.shopPanel, shop);
    EXPECT_EQ(shop->items.at(0)->cardFrameData.cardId, firstDeal);
    EXPECT_TRUE(ui.WasOpened(HomeTab::Shop));
    Do("tap OnGamePanel\n until OnPlay#5");
    EXPECT_EQ(ui.gamePanel, games);
    EXPECT_EQ(games->items.size(), size_t{GamePanel::kGames});
    EXPECT_TRUE(ui.WasOpened(HomeTab::Games));
}

// The first text at a size waits for its fonts. From the loading bar on, those of every size that
// the templates give texts are loaded, so that the first frames of panels that set texts at sizes
// the house has not shown, as these do, load none.
TEST_F(ShopTest, TheFontsOfTheTemplatesAreLoadedAheadSoThatNoPanelLoadsOne) {
    Do("wait 5");
    UIManager& ui = *UIManager::instance;
    const std::pair<const char*, std::function<void()>> panels[] = {
        {"pet info", [&] { ui.OnPetInfoPanel(Me().petDatas.at(0)); }},
        {"profile", [&] { ui.OnUserInfoPanel(); }},
        {"level up", [&] { ui.OnLevelUpPanel(); }},
    };
    for (const auto& [name, open] : panels) {
        // Counted afresh for each panel, so that a load is reported under the name of the panel
        // that caused it.
        const int loads = TextLayout::FontLoads();
        open();
        Do("wait 1");
        Screen::Capture();
        EXPECT_EQ(TextLayout::FontLoads(), loads) << name;
        ui.StepBack();
        Do("wait 1");
    }
}

TEST_F(ShopTest, APurchaseConfirmedAwayFromHomeIsGrantedOnceAfterARestart) {
    TarnManager::instance->LoadSceneWithLoading("Bare");
    AwaitScene("Bare");
    PurchaseManager::instance->OnPurchaseConsumableComplete("diamonds_600", "USD", "$4.99");
    Do("wait 2");
    // Away from the house the purchase is held back. The first launch below grants its 600
    // diamonds, and the second must find nothing left to grant.
    EXPECT_EQ(Game().GetDiamond(), 0);

    for (int launch = 0; launch < 2; ++launch) {
        EnterHouse();
        EXPECT_EQ(Game().GetDiamond(), 600);
    }
}

TEST_F(ShopTest, TheOfferIsOnSaleOnlyWhileItRuns) {
    EXPECT_FALSE(Sees("OnUserPurchasePanel"));
    Game().AddExp(170);
    const int lastCommon =
        DataHolder::Pets()
            ->AvailableIds([](auto& pet) { return pet.rareType == RareType::Common; })
            .back();
    // Replaces the offer's cards with a single known pet before the panel opens, so asking for the
    // next card finds no Card1.
    Me().playerPurchaseOffer.cardFrameDatas = {{lastCommon, CardFrameType::Pet, 1}};
    Do("wait 6\n tap OnUserPurchasePanel\n tap LoadNextCard");
    EXPECT_FALSE(Sees("Card1"));
    // Read after the experience was added, so that the difference is the purchase's 10000 coins
    // alone.
    const int coins = Game().GetCoin();

    Do("tap OnPurchase");
    PayInSandbox();

    EXPECT_EQ(Game().GetCoin(), coins + 10000);
    EXPECT_EQ(Game().GetPetNumber(0), 2);
    EXPECT_FALSE(Sees("OnUserPurchasePanel") || Sees("OnPurchase"));

    // The next one is left to run out.
    Do("clock 400000");
    EnterHouse();
    Game().AddExp(100);
    // The offer runs out while its panel is open: a day passes on the clock, and both the panel's
    // button and the one in the house must go.
    Do("wait 6\n tap OnUserPurchasePanel\n until OnPurchase\n clock 86400\n wait 20");
    EXPECT_FALSE(Sees("OnUserPurchasePanel") || Sees("OnPurchase"));
    EXPECT_FALSE(Me().playerPurchaseOffer.isEnable);
}

TEST_F(ShopTest, DealsThatTheTablesDoNotKnowAreLeftOut) {
    // Changed before any wait, since the idle house soon makes the shop ahead with the deals it
    // finds.
    Me().dailyDealPetIds.at(0).itemId = 9999;
    Me().dailyDealItemIds.clear();
    Me().playerCombos = {};
    Do("tap OnShopPanel\n until Pet1\n until Item5\n until Combo4");
    // Checked after the neighbouring cards have come, as a shop still empty would pass too.
    EXPECT_FALSE(Sees("Pet0") || Sees("Item6") || Sees("ComboPet"));
}

}  // namespace
}  // namespace snug
