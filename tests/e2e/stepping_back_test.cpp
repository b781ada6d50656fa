#include <functional>
#include <regex>
#include <set>

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/player/possessions.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "minigames/framework/guide_ui.h"
#include "minigames/framework/minigame.h"
#include "model/util/time_text.h"
#include "platform/core/scene.h"
#include "platform/gfx/drawing.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "support/game_test.h"
#include "ui/account/deleting_account_confirm_popup.h"
#include "ui/cards/card_frame_ui.h"
#include "ui/settings/setting_pop_up.h"
#include "ui/tutorial/tutorial_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

struct Screen {
    const char* name;
    std::function<void()> open;
    std::function<bool()> isOpen;
};

// Escape, as a player at a desktop uses it: through the driver's keys, as the window gives them.
class SteppingBack : public GameTest {
protected:
    SteppingBack() { EnterHouse(); }

    static bool IsAnythingOpen() { return Screens().IsPopUpOpen() || Screens().userInfoPanel; }
    void Escape() { Do("key Escape\n wait 1"); }
    static std::vector<Screen> ScreensOfTheHouse();
    static std::string LanguageCode(int language) {
        return DataHolder::Languages()->GetLanguageCode(language);
    }
    // Every text on screen fits its box: none is cut short, and none had to shrink so far that it
    // reads smaller than this share of its size. The longest translations take about four fifths.
    void ExpectTextsFit(const std::string& where) {
        constexpr double kLeastShare = 0.7;
        const Json tree = Do("tree");
        for (const Json& shown : tree["objects"].AsArray()) {
            const Json* shrunk = shown.Find("shrunk");
            EXPECT_TRUE(!shown.Find("cut") && (!shrunk || shrunk->AsDouble() >= kLeastShare))
                << where << ": " << shown["name"].AsString() << ": " << shown["text"].AsString();
        }
    }
};

// The player's personal offer, as the game writes it at a level-up: it runs for a day.
void OfferForADay() {
    PlayerPurchaseOffer& offer = GameManager::instance->myPlayer.playerPurchaseOffer;
    const DateTime now = TarnEngine::instance->GetServerTimeStamp();
    offer.isEnable = true;
    offer.endTime = UtcTimeText(now.AddSeconds(24 * 60 * 60));
    offer.lastTime = UtcTimeText(now);
    offer.coin = 10000;
    offer.diamond = 1000;
}

// Every panel and popup that the house can show, and whether it is open.
std::vector<Screen> SteppingBack::ScreensOfTheHouse() {
    const auto tab = [](HomeTab tab) { return [tab] { return Screens().IsShown(tab); }; };
    const auto alive = [](const auto& panel) {
        return [&panel] { return static_cast<bool>(panel); };
    };
    // Both live as long as the game.
    UIManager* ui = &Screens();
    TarnManager* shell = TarnManager::instance.Get();
    return {
        {"shop", [=] { ui->OnShopPanel(); }, tab(HomeTab::Shop)},
        {"pets", [=] { ui->OnPetPanel(); }, tab(HomeTab::Pets)},
        {"items", [=] { ui->OnItemPanel(); }, tab(HomeTab::Items)},
        {"inventory", [=] { ui->OnInventoryPanel(); }, tab(HomeTab::Inventory)},
        {"achievements", [=] { ui->OnAchivementPanel(); }, tab(HomeTab::Achivements)},
        {"games", [=] { ui->OnGamePanel(); }, tab(HomeTab::Games)},
        {"rating", [=] { ui->OnRatingPopup(); }, alive(ui->ratingWindow)},
        {"item offer", [=] { ui->OnRewardItemPanel(); }, alive(ui->itemOfferPanel)},
        {"level-up", [=] { ui->OnLevelUpPanel(); }, alive(ui->levelUpPanel)},
        {"settings", [=] { ui->OnSettingPanel(); }, alive(ui->settingPanel)},
        {"pet", [=] { ui->OnPetInfoPanel(Game().GetPets().at(0)); }, alive(ui->petInfoPanel)},
        {"item", [=] { ui->OnItemInfoPanel(Game().myPlayer.items.at(0)); },
         alive(ui->itemInfoPanel)},
        {"house name", [=] { ui->OnHouseNamePanel(); }, alive(ui->houseNamePanel)},
        {"photo", [=] { ui->OnTakePhotoPanel(); }, alive(ui->takePhotoUI)},
        {"leaderboard", [=] { ui->OnLeaderBoardPanel(0); }, alive(ui->leaderBoardPanel)},
        {"visitors", [=] { ui->OnVisitorPanel(); }, alive(ui->visitorPanel)},
        {"paid play", [=] { ui->OnBattleConfirmPopup(); }, alive(ui->battleConfirmPopup)},
        {"deletion", [=] { ui->OnDeletingAccountConfirmPopup(); },
         [=] {
             const Ref<DeletingAccountConfirmPopup>& popup = ui->deletingAccountConfirmPopup;
             return popup && popup->Owner().IsActive();
         }},
        {"neighbour", [=] { ui->OnRemotePlayerPanel(Drawing::Load("Art/Ui/icons#tab_pets")); },
         alive(ui->remotePlayerPanel)},
        {"fairy", [=] { ui->OnDialogPanel(); }, alive(ui->dialogPanel)},
        {"special offer",
         [=] {
             OfferForADay();
             ui->OnUserPurChasePanel();
         },
         alive(ui->userPurchasePanel)},
        {"profile", [=] { ui->OnUserInfoPanel(); }, alive(ui->userInfoPanel)},
        // With texts of the table, as the game gives them: the disk is full, and a purchase.
        {"notice", [=] { shell->OnNotificationPopup(583); }, alive(shell->notificationPopup)},
        {"question",
         [=] { shell->OnConfirmationPopup(GameManager::Dialog(224), GameManager::Dialog(400)); },
         alive(shell->confirmationPopup)},
    };
}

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

// A question on its way out is no longer in front: a second Escape in the next frame does not
// answer it again.
TEST_F(SteppingBack, AQuestionOnItsWayOutIsAnsweredOnce) {
    int cancels = 0;
    const Ref<ConfirmationPopup> question = TarnManager::instance->OnConfirmationPopup("Hi", "Ask");
    question->cancelButton->onClick.Add([&cancels] { ++cancels; });
    Do("wait 1\n key Escape\n key Escape\n wait 1");
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(question);
}

// What a tap could not reach, Escape does not press: here the screen that waits for the backend.
TEST_F(SteppingBack, EscapeLeavesAloneWhatTheWaitingScreenCovers) {
    Do("tap OnShopPanel\n wait 1");
    ASSERT_TRUE(Screens().IsShown(HomeTab::Shop));
    TarnManager::instance->OnWaiting();
    Do("wait 0.1");
    ASSERT_TRUE(Sees("WaitingScreen"));
    Escape();
    EXPECT_TRUE(Screens().IsShown(HomeTab::Shop));
    TarnManager::instance->OffWaiting();
    Escape();
    EXPECT_FALSE(Screens().IsShown(HomeTab::Shop));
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

// Each as the one in front: one Escape closes it.
TEST_F(SteppingBack, EscapeClosesEveryScreenOfTheHouse) {
    for (const Screen& screen : ScreensOfTheHouse()) {
        screen.open();
        // The level-up popup stays for a moment before it can be closed.
        Do("wait 3");
        ASSERT_TRUE(screen.isOpen()) << screen.name;
        // A field that takes the typing at once ends it first.
        if (InputField::Focused()) {
            Escape();
        }
        Escape();
        EXPECT_FALSE(screen.isOpen()) << screen.name;
        EXPECT_EQ(State()["scene"].AsString(), "House") << screen.name;
    }
}

// Every text of every screen fits its box in every language.
TEST_F(SteppingBack, EveryScreenFitsItsTextsInEveryLanguage) {
    for (int language = 0; language < DataHolder::Languages()->GetDataCount(); ++language) {
        TarnManager::instance->SetLanguage(language);
        Scene::Broadcast("ChangeLanguage");
        for (const Screen& screen : ScreensOfTheHouse()) {
            screen.open();
            Do("wait 3");
            ExpectTextsFit(fmt::format("{}, {}", LanguageCode(language), screen.name));
            while (screen.isOpen() || InputField::Focused()) {
                Escape();
            }
        }
    }
}

// Every text of every screen comes from the table in the chosen language: in one whose script has
// no Latin letters, an English word on screen is a text that no row gives. Names stay as they were
// given: the catalogue's, the players' and their houses', and the two sign-in services'.
TEST_F(SteppingBack, EveryScreenSpeaksTheChosenLanguage) {
    const std::regex english("[A-Za-z]{3,}");
    const std::regex brands("Facebook|Google");
    const std::set<std::string> namers = {"Name", "Typed", "PetNamePrefab"};
    int russian = 0;
    while (LanguageCode(russian) != "ru") {
        ++russian;
    }
    TarnManager::instance->SetLanguage(russian);
    Scene::Broadcast("ChangeLanguage");
    for (const Screen& screen : ScreensOfTheHouse()) {
        screen.open();
        Do("wait 3");
        const Json tree = Do("tree");
        for (const Json& shown : tree["objects"].AsArray()) {
            const Json* text = shown.Find("text");
            const std::string& name = shown["name"].AsString();
            if (text && text->IsString() && !namers.contains(name)) {
                EXPECT_FALSE(
                    std::regex_search(std::regex_replace(text->AsString(), brands, ""), english))
                    << screen.name << ": " << name << ": " << text->AsString();
            }
        }
        while (screen.isOpen() || InputField::Focused()) {
            Escape();
        }
    }
}

// The information of every item and pet of the catalogue, in each language: the screens above show
// only the few that the player has. A card names its item as the row's first language does.
TEST_F(SteppingBack, EveryItemAndPetFitsItsCardInEveryLanguage) {
    for (int language = 0; language < DataHolder::Languages()->GetDataCount(); ++language) {
        TarnManager::instance->SetLanguage(language);
        Scene::Broadcast("ChangeLanguage");
        for (int id = 0; id < DataHolder::Items()->GetDataCount(); ++id) {
            Screens().OnItemInfoPanel(std::make_shared<PlayerItem>(id, 1, ItemState::OnShop));
            Do("wait 0.5");
            ExpectTextsFit(fmt::format("{}, item {}", LanguageCode(language), id));
            Escape();
        }
        for (int id = 0; id < DataHolder::Pets()->GetDataCount(); ++id) {
            // Named as a new pet is, before the player renames it.
            auto pet = std::make_shared<PlayerPet>(id);
            pet->petName = DataHolder::Pet(id)->GetName(0);
            Screens().OnPetInfoPanel(pet);
            Do("wait 0.5");
            ExpectTextsFit(fmt::format("{}, pet {}", LanguageCode(language), id));
            Escape();
        }
    }
}

// The same for every page of every minigame's guide.
TEST_F(SteppingBack, EveryGuideFitsItsTextsInEveryLanguage) {
    for (int language = 0; language < DataHolder::Languages()->GetDataCount(); ++language) {
        TarnManager::instance->SetLanguage(language);
        for (int game = 0; game < 6; ++game) {
            Screens().OnMinigame(game);
            AwaitScene(fmt::format("Minigame{}", game));
            Do("until GuideUI 10\n wait 1");
            while (Scene::Find<GuideUI>()) {
                ExpectTextsFit(fmt::format("{}, game {}", LanguageCode(language), game));
                Do("tap Next\n wait 1");
            }
        }
        Screens().OnHome();
        AwaitScene("House");
    }
}

// The guide is as good as read, the pause settings resume, and the result goes home.
TEST_F(SteppingBack, InAMinigameEscapeClosesTheGuidePausesResumesAndLeavesTheResult) {
    Screens().OnMinigame(4);
    AwaitScene("Minigame4");
    Do("wait 2");
    ASSERT_TRUE(Scene::Find<GuideUI>());
    Escape();
    EXPECT_FALSE(Scene::Find<GuideUI>());
    EXPECT_FALSE(Scene::Find<SettingPopUp>());
    EXPECT_TRUE(Minigame::instance->IsPlaying());
    for (const bool isOpen : {true, false}) {
        Escape();
        EXPECT_EQ(static_cast<bool>(Scene::Find<SettingPopUp>()), isOpen);
    }
    Do("until WinPanel 30\n until OnHome");
    Escape();
    AwaitScene("House");
}

// The only pet went into storage by a first tap on a card that had kept its buttons from before.
TEST_F(SteppingBack, ACollectionOpensWithNoCardShowingItsButtons) {
    const std::pair<const char*, const char*> panels[] = {{"OnPetPanel", "OwnedPetCard"},
                                                          {"OnItemPanel", "OwnedItemCard"}};
    for (const auto& [panel, card] : panels) {
        for (const char* close : {"tap Close", "key Escape"}) {
            const std::string open = fmt::format("tap {}\n wait 1", panel);
            Do(fmt::format("{}\n tap {}\n wait 0.5", open, card));
            ASSERT_TRUE(Sees("OnInfo")) << panel << close;
            Do(fmt::format("{}\n wait 1", close));
            ASSERT_FALSE(IsAnythingOpen()) << panel << close;
            Do(open);
            EXPECT_FALSE(Sees("OnInfo")) << panel << close;
            for (const Ref<CardFrameUI>& shown : Scene::FindAll<CardFrameUI>()) {
                EXPECT_FALSE(shown->isActive) << panel << close;
            }
            Escape();
        }
    }
    EXPECT_EQ(Game().GetPets().size(), 1);
}

// The pet's name, the player's and the house's, which is the player's too.
TEST_F(SteppingBack, EscapeInATextFieldPutsTheOldTextBackAndLeavesItsPanelOpen) {
    struct Field {
        const char* name;
        std::function<void()> open;
        std::function<std::string()> text;
    };
    const auto petName = [] { return Game().myPlayer.petDatas.at(0)->petName; };
    const auto playerName = [] { return Game().myPlayer.playerName; };
    const Field fields[] = {
        {"pet", [this] { Do("tap OnPetPanel\n tap OwnedPetCard\n tap OnInfo\n tap Edit"); },
         petName},
        {"player", [this] { Do("tap OnUserInfoPanel\n tap OnEdit"); }, playerName},
        {"house", [] { Screens().OnHouseNamePanel(); }, playerName},
    };
    for (const Field& field : fields) {
        const std::string before = field.text();
        field.open();
        Do("wait 1");
        const Ref<InputField> input = InputField::Focused();
        ASSERT_TRUE(input) << field.name;
        Do("type Biscuit\n key Escape\n wait 0.5");
        EXPECT_EQ(field.text(), before) << field.name;
        EXPECT_FALSE(InputField::Focused()) << field.name;
        EXPECT_EQ(input->text, before) << field.name;
        EXPECT_TRUE(Screens().IsPopUpOpen() || Screens().userInfoPanel) << field.name;
        while (IsAnythingOpen()) {
            Escape();
        }
    }
}

TEST_F(SteppingBack, EscapeOnAMessageWithOnlyOKDoesWhatOKDoes) {
    int oks = 0;
    const Ref<NotificationPopup> notice = TarnManager::instance->OnNotificationPopup("Well done");
    notice->okButton->onClick.Add([&oks] { ++oks; });
    Do("wait 1");
    Escape();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(Sees("\"Well done\""));

    // A question whose cancel is taken away leaves only its OK.
    const Ref<ConfirmationPopup> question = TarnManager::instance->OnConfirmationPopup("Hi", "Ask");
    question->cancelButton->Owner().SetActive(false);
    question->okButton->onClick.Add([&oks] { ++oks; });
    Do("wait 1");
    Escape();
    EXPECT_EQ(oks, 2);
    EXPECT_FALSE(question && question->IsOpen());
}

// The tutorial's hand is in front of all, and its one button is the step it asks for: Escape does
// what a tap on the hand does, as the hand itself does when the player waits, and never reaches
// through it to close the panel that it points into.
TEST_F(SteppingBack, EscapeOnTheTutorialsHandPressesItsButtonAndLeavesThePanelUnderIt) {
    Do("tap OnShopPanel\n wait 1");
    Screens().OnTutorialPanel();
    const Ref<TutorialPanel> hand = Screens().tutorialPanel;
    ASSERT_TRUE(hand);
    hand->Load(Scene::Find("OnShopPanel"), true);
    int taps = 0;
    hand->okButton->onClick.Add([&taps] { ++taps; });
    Do("wait 0.5");
    Escape();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(Screens().IsShown(HomeTab::Shop));
    Screens().CloseTutorialPanel();
    Do("wait 0.5");
    Escape();
    EXPECT_FALSE(Screens().IsShown(HomeTab::Shop));
}

TEST_F(SteppingBack, EscapeInANeighboursHouseGoesHome) {
    Do("tap CoinCollector\n until OnVisit\n tap OnVisit\n until FriendPanel");
    ASSERT_TRUE(Game().isGuest);
    Escape();
    Do("until OnShopPanel");
    EXPECT_FALSE(Game().isGuest);
    Escape();
    EXPECT_EQ(State()["scene"].AsString(), "House");
}

// Before the house: the welcome is the first screen and has no step back, so Escape leaves it as it
// is (the game neither quits nor signs in), and closes a message over it as on any other screen.
class SteppingBackBeforeTheHouse : public GameTest {};

TEST_F(SteppingBackBeforeTheHouse, EscapeLeavesTheWelcomeAndClosesAFailedSignInOverIt) {
    Launch();
    Do("until OnQuickLogin\n wait 2");
    Do("key Escape\n wait 1");
    EXPECT_TRUE(Sees("UserLoginPanel"));
    EXPECT_FALSE(Sees("OnShopPanel"));
    AllowErrors("TestEmail");
    Do("tap OnLoginFacebook\n until NotificationPopup\n key Escape\n wait 1");
    EXPECT_FALSE(Sees("NotificationPopup"));
    EXPECT_TRUE(Sees("UserLoginPanel"));
    Do("tap OnQuickLogin\n until OnShopPanel\n wait 3");
    EXPECT_EQ(State()["isLogin"], Json(true));
}

}  // namespace
}  // namespace snug
