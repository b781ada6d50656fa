/*
 * Plays through signing in, renaming, linking and deleting an account by tapping the real screens.
 * Scripts given to Do drive the game, and the checks then compare what is on screen with the
 * player's state. The order within a script matters, as the waits give sign-ins and saves time to
 * finish.
 */
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "platform/io/device.h"
#include "support/game_test.h"
#include "ui/shell/publish_manager.h"

namespace snug {
namespace {

class AccountTest : public GameTest {
protected:
    void Rename(const std::string& name) {
        Do("tap OnEdit");
        // One backspace for each unit of the old name's size, and one more before the new name, so
        // nothing of the old one is left in front of it.
        for (size_t i = 0; i < GameManager::instance->myPlayer.playerName.size(); ++i) {
            Do("type \\b");
        }
        Do("type \\b" + name + "\\n");
    }
};

TEST_F(AccountTest, AFailedSignInIsToldOverTheWelcomeWhichStays) {
    Launch();
    Do("until OnQuickLogin\n wait 2");
    for (const std::string button : {"OnLoginFacebook", "OnLoginGoogle"}) {
        // Allowed rather than expected: the test is about the pop-up and passes without a logged
        // error too.
        AllowErrors("TestEmail");
        Do("tap " + button + "\n until NotificationPopup\n tap OK\n wait 1");
    }
    Do("tap OnQuickLogin\n until OnShopPanel\n wait 3");
    EXPECT_EQ(State()["isLogin"], Json(true));
    EnterHouse();
    EXPECT_FALSE(Sees("UserLoginPanel"));
}

TEST_F(AccountTest, ANewNameIsShownAndSentButABlankOneIsRefused) {
    EnterHouse();
    Do("tap OnUserInfoPanel");
    Rename("Nhà <b>Mèo");
    // The blank name comes second, so the checks below also show that it did not replace the
    // first.
    Rename("   ");
    Do("tap Close\n until OnUserInfoPanel/Name\n until \"Nhà <b>Mèo\" 1");
    EXPECT_EQ(TarnEngine::instance->GetUser()->fullname, "Nhà <b>Mèo");
    EnterHouse();
    EXPECT_EQ(Player()["playerName"], Json("Nhà <b>Mèo"));
}

TEST_F(AccountTest, ALinkedAccountOffersOnlyItsSignOut) {
    // Set before EnterHouse, so that the sign-in finds an address. The first test leaves it out,
    // and its sign-ins fail.
    options.runtime.settings.Set("TestEmail", "ann@example.org");
    EnterHouse();
    Do("tap OnUserInfoPanel\n until ConnectFacebook\n tap ConnectGoogle\n wait 10");
    Do("tap OnUserInfoPanel\n until \"Sign out\"");
    EXPECT_FALSE(Sees("ConnectFacebook"));
    // Once linked, the same button signs out, which leads back to the welcome.
    Do("tap ConnectGoogle\n until OnQuickLogin");
}

TEST_F(AccountTest, TheChinaEditionOffersNoSocialLogin) {
    EnterHouse();
    PublishManager::instance->publisher = Publisher::China;
    // Waiting for OnDelete proves that the panel is open; otherwise the missing buttons would
    // prove nothing.
    Do("tap OnUserInfoPanel\n until OnDelete");
    EXPECT_FALSE(Sees("ConnectFacebook") || Sees("ConnectGoogle") || Sees("ConnectApple"));
}

TEST_F(AccountTest, ADeletedAccountStartsOverButOnlyOnceThatIsConfirmed) {
    EnterHouse();
    const Json firstCoins = Player()["coin"];
    GameManager::instance->AddCoin(777);
    Do("wait 60\n tap OnUserInfoPanel\n tap OnDelete\n tap Cancel\n wait 3");
    // The added coins must show here, or finding the first balance again at the end would say
    // nothing about the deletion.
    EXPECT_NE(Player()["coin"], firstCoins);
    Do("tap OnDelete\n tap OnConfirmDelete\n until NotificationPopup\n tap OK\n until OnQuickLogin");
    // The house lives on behind the welcome, and what it saves must not reach the new account.
    GameManager::instance->AddCoin(1);
    // The first wait gives the old house time to save its extra coin before the new account signs
    // in.
    Do("wait 20\n tap OnQuickLogin\n wait 10");
    Do("until OnShopPanel");
    EXPECT_EQ(Player()["coin"], firstCoins);
}

}  // namespace
}  // namespace snug
