#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "minigames/framework/guide_ui.h"
#include "platform/core/scene.h"
#include "support/game_test.h"
#include "ui/settings/setting_pop_up.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// Escape, as a player at a desktop uses it: through the driver's keys, as the window gives them.
class SteppingBack : public GameTest {
protected:
    SteppingBack() { EnterHouse(); }

    static bool IsAnythingOpen() { return Screens().IsPopUpOpen() || Screens().userInfoPanel; }
    void Escape() { Do("key Escape\n wait 1"); }
};

TEST_F(SteppingBack, EscapeClosesTheShopTheSettingsAndTheProfileAndLeavesTheHouse) {
    for (const char* button : {"OnShopPanel", "OnSettingPanel", "OnUserInfoPanel"}) {
        Do(fmt::format("tap {}\n wait 1", button));
        ASSERT_TRUE(IsAnythingOpen()) << button;
        Escape();
        EXPECT_FALSE(IsAnythingOpen()) << button;
    }
    Escape();
    EXPECT_FALSE(IsAnythingOpen());
    EXPECT_EQ(State()["scene"].AsString(), "House");
    EXPECT_TRUE(Sees("OnCall"));
}

// A popup goes before the panel under it, and a question is answered as its cancel button would.
TEST_F(SteppingBack, EscapeStepsBackOneLayerAtATimeAndCancelsAQuestion) {
    const int bed = 4;
    Do(fmt::format("tap OnItemPanel\n tap \"{}\"\n tap OnInfo\n until Details",
                   DataHolder::Item(bed)->GetName(0)));
    Do("tap OnSell\n until OK");
    Escape();
    EXPECT_TRUE(GameManager::instance->IsHaveItem(bed));
    EXPECT_FALSE(Sees("OK"));
    EXPECT_TRUE(Screens().itemInfoPanel);
    Escape();
    EXPECT_FALSE(Screens().itemInfoPanel);
    EXPECT_TRUE(Screens().IsShown(HomeTab::Items));
    Escape();
    EXPECT_FALSE(IsAnythingOpen());
}

TEST_F(SteppingBack, EscapeClosesAnOpenListBeforeThePopupThatHoldsIt) {
    Do("tap OnSettingPanel\n wait 1\n tap OnChangeLanguage\n wait 0.5");
    ASSERT_TRUE(Sees("DropdownList"));
    Escape();
    EXPECT_FALSE(Sees("DropdownList"));
    EXPECT_TRUE(Scene::Find<SettingPopUp>());
    Escape();
    EXPECT_FALSE(IsAnythingOpen());
}

// Not over the guide, which waits for the player to read it.
TEST_F(SteppingBack, InAMinigameEscapeOpensThePauseSettingsAndClosesThem) {
    Screens().OnMinigame(0);
    AwaitScene("Minigame0");
    Do("wait 2");
    Escape();
    EXPECT_FALSE(Scene::Find<SettingPopUp>());
    while (Scene::Find<GuideUI>()) {
        Do("tap Next\n wait 0.5");
    }
    for (const bool isOpen : {true, false, true}) {
        Escape();
        EXPECT_EQ(static_cast<bool>(Scene::Find<SettingPopUp>()), isOpen);
    }
}

}  // namespace
}  // namespace snug
