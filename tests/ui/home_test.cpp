/*
 * Checks the house screen from the player's side: tabs, counters, daily deals, settings, rating,
 * rewards, the tutorial and buttons in the scene. The fixture enters the house before a test's
 * body runs, so tests may use the screens and the player's data at once. Several of them change
 * that data directly and load the house again, as much of what they look at is decided on entry.
 */
#include "backend/adaptors/tarn_ads_helper.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/gfx/camera.h"
#include "platform/io/device.h"
#include "support/game_test.h"
#include "ui/common/t_sprite_button.h"
#include "ui/home/coin_collector_ui.h"
#include "ui/home/home_ui.h"
#include "ui/shell/reward_video_ad_manager.h"
#include "ui/tutorial/dialog_panel.h"
#include "ui/tutorial/tutorial_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

class HomeTest : public GameTest {
protected:
    HomeTest() { EnterHouse(); }

    // Loads the same scene again without a new sign-in; the wait lets what opens on entry appear.
    void ReloadHouse() {
        Screens().OnMyHouse();
        AwaitScene("House");
        Do("wait 3");
    }
};

TEST_F(HomeTest, OneTabShowsAtATimeAndAHiddenOneDoesNotCountAsOpen) {
    EXPECT_TRUE(Sees("OnShopPanel/Badge"));
    Do("tap OnShopPanel\n until ShopPanel\n tap OnAchivementPanel\n until AchivementPanel");
    // The badge was there before the shop was opened and must be gone after, although another tab
    // now covers the shop.
    EXPECT_FALSE(Sees("OnShopPanel/Badge"));
    EXPECT_FALSE(Screens().IsShown(HomeTab::Shop));
    EXPECT_TRUE(Screens().IsPopUpOpen());
    Do("tap Close");
    EXPECT_FALSE(Screens().IsPopUpOpen());
    Do("tap OnInventoryPanel");
    EXPECT_FALSE(Screens().IsPopUpOpen());
}

TEST_F(HomeTest, CountersClimbToTheBalanceWhileCoinsFlyToThem) {
    const std::string balance = fmt::format("\"{}\"", Game().GetCoin() + 20'000'001);
    Game().AddCoin(20'000'001);
    // Pairs of coins and the icons expected for them: 10 coins make 10 icons, but 11 make 13, so
    // it is not one icon to a coin.
    for (const auto& [coins, icons] : {std::pair(0, 0), {10, 10}, {11, 13}}) {
        Screens().SpawnCoin(coins, {0, 0}, PriceType::Coin);
        // Counted before any time passes, so SpawnCoin has to create its icons at once.
        EXPECT_EQ(Scene::FindAll<CoinCollectorUI>().size(), icons);
        Do("wait 0.1");
        // The first pass looks 0.1 seconds after its coins are spawned, while the counter is still
        // climbing. Later passes follow a wait of 5 seconds, by when it shows the balance.
        EXPECT_EQ(Sees(balance), coins != 0);
        Do("wait 5");
        EXPECT_FALSE(Scene::Find<CoinCollectorUI>());
    }
}

TEST_F(HomeTest, TheDealsLastForTheDayAndAreRenewedAfterMidnight) {
    PlayerData& player = Game().myPlayer;
    // An ASSERT, because the test goes on to index this list at 9.
    ASSERT_EQ(player.dailyDealItemIds.size(), 12);
    EXPECT_EQ(player.dailyDealPetIds.size(), 6);
    EXPECT_EQ(player.playerQuests.size(), 3);
    EXPECT_EQ(player.dailyDealItemIds[9].price, 0);
    EXPECT_EQ(player.dailyDealItemIds[9].number, 1);
    EXPECT_EQ(DataHolder::Pet(player.playerCombos.at(0).itemId)->rareType, RareType::Legend);
    for (const PlayerDailyDeal& deal : player.dailyDealPetIds) {
        // A price in diamonds is a hundredth of the pet's price: 5 diamonds stand for 500.
        EXPECT_EQ(deal.price * (deal.priceType == PriceType::Diamond ? 100 : 1),
                  GameManager::GetPricePet(DataHolder::Pet(deal.itemId)->rareType));
    }
    // Three marks of a day's use. They should outlast a reload on the same day and be gone after
    // one on the next.
    player.dailyDealItemIds[9].isBuy = true;
    player.minigamePlayNumber[2] = 5;
    player.playerVisitor.isReward = true;

    // This step must stay within the starting day and the one of 20000 must pass midnight, so the
    // test depends on the hour at which its clock begins.
    Do("clock 40000");
    ReloadHouse();
    EXPECT_TRUE(player.dailyDealItemIds[9].isBuy);
    Do("clock 20000");
    ReloadHouse();
    EXPECT_FALSE(player.dailyDealItemIds[9].isBuy);
    EXPECT_EQ(player.minigamePlayNumber[2], 0);
    EXPECT_FALSE(player.playerVisitor.isReward);
}

TEST_F(HomeTest, SmallTablesDealWhatThereIsOnceADay) {
    for (int id = 0; id < DataHolder::Items()->GetDataCount(); ++id) {
        // Leaves a single item to deal, so the list must come out with 1 entry instead of 12
        // rather than repeat it.
        DataHolder::Item(id)->isAvailable = id == 41;
    }
    // Only the pets 0 and 1 can still be dealt, which gives the 2 expected below.
    for (int id = 2; id < DataHolder::Pets()->GetDataCount(); ++id) {
        DataHolder::Pet(id)->isAvailable = false;
    }
    HomeUI::DailyReset();
    PlayerData& player = Game().myPlayer;
    EXPECT_EQ(player.dailyDealPetIds.size(), 2);
    ASSERT_EQ(player.dailyDealItemIds.size(), 1);
    EXPECT_TRUE(player.playerCombos.empty());

    // If a short list were taken for a missing one, the reload would deal again and lose this
    // mark.
    player.dailyDealItemIds[0].isBuy = true;
    ReloadHouse();
    EXPECT_TRUE(player.dailyDealItemIds[0].isBuy);
}

TEST_F(HomeTest, SettingsPauseTheGameAndAreKept) {
    Do("tap OnSettingPanel\n wait 0.5\n tap OnChangeMusic\n tap OnChangeLanguage");
    EXPECT_TRUE(Sees("\"简体中文\""));
    Do("tap \"Español\"");
    // The panel stops the game's time while it is open, yet the new language must still appear
    // under it.
    EXPECT_EQ(Time::Scale(), 0);
    Do("until \"Ajustes\" 1\n tap Close\n until \"Tienda\" 1");
    EXPECT_EQ(Time::Scale(), 1);

    // Left open when the scene changes, it must not leave the game paused.
    Do("tap OnSettingPanel");
    ReloadHouse();
    EXPECT_EQ(Time::Scale(), 1);

    Do("tap OnSettingPanel\n wait 0.5\n tap Quit");
    EXPECT_TRUE(Runtime::IsQuitRequested());
    // Enters again after quitting, to see that the language and the muted music were stored. The
    // sound was not touched and stays at 1.
    EnterHouse();
    EXPECT_TRUE(Sees("\"Tienda\""));
    EXPECT_EQ(TarnManager::instance->GetMusicVolume(), 0);
    EXPECT_EQ(TarnManager::instance->GetSoundVolume(), 1);
}

TEST_F(HomeTest, ARatingIsAskedForAfterEnoughPlayAndNeverOnceGiven) {
    // This time alone must not bring up the window; the 600 set in playTime further down does.
    Game().gameTime = 200;
    ReloadHouse();
    EXPECT_FALSE(Sees("RatingWindow"));

    int pagesOpened = 0;
    // Counts the pages instead of opening them. The lambda holds a reference to a local, so it
    // must not be called once the test is over.
    Device::Get().urlOpener = [&](const std::string&) { ++pagesOpened; };
    Game().myPlayer.playTime = 600;
    ReloadHouse();
    Do("tap Rate");
    EXPECT_EQ(pagesOpened, 1);
    // Even with this flag cleared the window must stay away, so the flag cannot be all that holds
    // it back.
    Game().isRate = false;
    ReloadHouse();
    EXPECT_FALSE(Sees("RatingWindow"));
}

TEST_F(HomeTest, AReportedVideoRunsItsRewardOnce) {
    int rewards = 0;
    RewardVideoAdManager::instance->ShowVideoAd(AdRewardType::FreeCoin, [&] { ++rewards; });
    // Reports the reward without playing a video. The callback must not run inside this call but
    // in a later frame, and then once.
    TarnAdsHelper::GetInstance().processTarnEventType(TarnEventType::VideoAdRewarded);
    EXPECT_EQ(rewards, 0);
    Do("wait 5");
    EXPECT_EQ(rewards, 1);
}

TEST_F(HomeTest, TheTutorialHandFollowsItsTargetAndPressesByItself) {
    int presses = 0;
    Screens().OnDialogPanel();
    Screens().dialogPanel->Load("Hello!");
    Screens().OnTutorialPanel();
    // With true the panel presses by itself: the 7 seconds below bring two presses without a tap.
    Screens().tutorialPanel->Load(HomeUI::instance->settingButton, true);
    Screens().tutorialPanel->okButton->onClick.Add([&] { ++presses; });
    Do("wait 7\n until \"Hello!\" 0");
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(Screens().tutorialPanel->hand->Position(),
              HomeUI::instance->settingButton->Position());
}

TEST_F(HomeTest, ASpriteButtonTakesATapButNotADragThatPansTheView) {
    const auto description = Json::Parse(
        R"({"name": "Sign", "components": {"BoxCollider": {"size": 10}, "TSpriteButton": {}}})");
    // In the middle of the view, so that the tap in the script can reach it.
    const Vec3 place(Camera::Main()->View().Centre(), -900);
    int clicks = 0;
    Template::FromJson(*description, "the test")
        .InstantiateAt(place)
        ->Get<TSpriteButton>()
        ->onClick.Add([&] { ++clicks; });
    // The tap counts as the one click. The press that follows moves before its release, and would
    // make it two if a drag counted.
    Do("tap Sign\n press Sign\n move 540,360\n release");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace snug
