/*
 * Checks what the minigames share: the price of repeated plays, the lobby, the payment at the end,
 * the result panels, item drops, pausing and the way home. Where a test needs a game to finish, it
 * uses one that soon ends by itself; where it ends the game by hand, it uses one that does not.
 * Play counts, diamonds and levels are written straight into the player's record, then changed
 * through the same buttons a player taps. Two suites with a parameter repeat their test for each
 * of the six games.
 */
#include <fstream>
#include <set>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "minigames/chickens/fox_controller.h"
#include "minigames/framework/lose_panel.h"
#include "minigames/framework/win_panel.h"
#include "minigames/hopper/skl_game_controller.h"
#include "platform/core/scene.h"
#include "platform/widgets/text.h"
#include "support/minigame_test.h"
#include "ui/settings/setting_pop_up.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// The column jump is over by itself within seconds, and the hopper waits for ever.
constexpr int kQuickGame = 4;
// Suits the tests that call OnEndGame themselves, as no end of its own can come in between.
constexpr int kPatientGame = 2;
constexpr int kStageText = 29;

class FrameworkTest : public MinigameTest {
protected:
    static GameManager& Manager() { return *GameManager::instance; }
    // Returns a reference into the player's record, so a test can set the count as well as read
    // it.
    static int& Plays() { return Manager().myPlayer.minigamePlayNumber[kQuickGame]; }

    template <class Panel>
    static Ref<Panel> Open(std::string_view name) {
        // Puts the panel under the scene's canvas without a game having ended, so a test can load
        // it with numbers of its own.
        const Template panel = Template::Load(fmt::format("Prefabs/Minigames/{}", name));
        return panel.Instantiate<Panel>(&*Scene::Find("Canvas"));
    }
};

TEST_F(FrameworkTest, TheSeventhPlayOfADayCostsTwoDiamonds) {
    OpenGame(kQuickGame);
    EXPECT_TRUE(Manager().IsLeadBoardReload("Game4"));
    PassGuide();
    // Opening the game was the first play, and five replays make six. The result that follows is
    // where the seventh is asked for.
    for (int play = 2; play <= 6; ++play) {
        PlayToResult();
        Replay();
    }
    PlayToResult();
    Manager().myPlayer.diamond = 1;
    // With one diamond the payment is refused: nothing is charged and the play is not counted.
    Do("tap Replay\n until BattleConfirmPopup\n tap Pay\n tap OK");
    EXPECT_EQ(Manager().GetDiamond(), 1);
    EXPECT_EQ(Plays(), 6);

    Manager().myPlayer.diamond = 2;
    // The confirmation is still open from the refused attempt, so Pay can be tapped at once. The
    // two diamonds go and the seventh play starts.
    Do("tap Pay\n wait 2");
    EXPECT_TRUE(Game().IsPlaying());
    EXPECT_EQ(Manager().GetDiamond(), 0);
    EXPECT_EQ(Plays(), 7);
    EXPECT_EQ(Manager().myPlayer.play, 7);
}

// The lobby names a game's stage as the game does, in the player's language, and again when that
// changes with the lobby open.
TEST_F(FrameworkTest, TheLobbyNamesTheStageInEveryLanguage) {
    EnterHouse();
    // The lobby shows the stored level plus one, hence the 12 below.
    Stored(1) = 11;
    Do("tap OnGamePanel\n wait 1");
    for (int language = 0; language < DataHolder::Languages()->GetDataCount(); ++language) {
        TarnManager::instance->SetLanguage(language);
        // Tells the labels that are already on screen to take up the new language; the lobby is
        // not opened again.
        Scene::Broadcast("ChangeLanguage");
        EXPECT_TRUE(Sees(fmt::format("\"{} 12\"", LocalizedText(kStageText)))) << language;
    }
}

TEST_F(FrameworkTest, TheLobbyChargesOnlyForThePlayThatIsTakenAndNeverWithTheSeasonPass) {
    EnterHouse();
    // Six plays are used up, so the next one has a price.
    Plays() = 6;
    Stored(1) = 11;
    Manager().myPlayer.diamond = 5;
    Do("tap OnGamePanel\n until \"6/5\" 1\n until \"Stage 12\" 0");
    // Play is tapped three times: the first is left for the shop, the second closed, the third
    // paid. One charge of two diamonds turns 5 into 3.
    Do("tap OnPlay#4\n tap OnSeasonPass\n until ShopPanel 1\n tap OnGamePanel");
    Do("tap OnPlay#4\n tap BattleConfirmPopup/Close\n tap OnPlay#4\n tap Pay");
    AwaitGame("Minigame4");
    EXPECT_EQ(Manager().GetDiamond(), 3);
    EXPECT_EQ(Plays(), 7);

    PassGuide();
    PlayToResult();
    // The eighth play would cost diamonds again, but with the pass the number stays at 3.
    Manager().myPlayer.isVip = true;
    Replay();
    EXPECT_EQ(Manager().GetDiamond(), 3);
}

TEST_F(FrameworkTest, ALevelPaysByItsNumberUpToAHundredAndOnlyOnce) {
    const struct {
        int level;
        int earned;
        bool isWin;
        // A win adds 5 at level 9 and 10 at level 10, giving 1 + 5 = 6 and 1 + 10 = 11. A loss
        // with nothing earned still pays 1, and 140 is cut to 100.
        int paid;
    } cases[] = {{9, 1, true, 6}, {10, 1, true, 11}, {3, 0, false, 1}, {3, 140, false, 100}};
    for (const auto& [level, earned, isWin, paid] : cases) {
        OpenGame(kPatientGame, level);
        Game().bonus = earned;
        Game().OnEndGame(isWin);
        // The second call must change nothing, neither the coins nor the level.
        Game().OnEndGame(isWin);
        EXPECT_EQ(Game().bonus, paid);
        // isWin counts as 1 when it is true, so a win moves the stored level on by one and a loss
        // leaves it.
        EXPECT_EQ(Stored(kPatientGame), level + isWin);
        Do(isWin ? "until NextText 2" : "until ReplayText 2");
        GoHome();
    }
}

TEST_F(FrameworkTest, OnlyGoodWinsDropItemsAndAboutThreeInTenDo) {
    OpenGame(kPatientGame);
    const auto result = [](int coins, bool isWin) {
        const Ref<WinPanel> panel = Open<WinPanel>("WinPanel");
        panel->Load(coins, kPatientGame, isWin);
        // A copy, because the panel that holds the cards is removed before the function returns.
        const std::vector<CardFrameData> cards = panel->cardFrameDatas;
        panel->Owner().Remove();
        return cards;
    };
    EXPECT_EQ(result(5, true)[1].number, 1);
    int drops = 0;
    std::set<RareType> rarities;
    for (int i = 0; i < 100; ++i) {
        // Two cards mean no item. A win with 20 coins is too small for a drop, and a loss gets
        // none even with 100.
        ASSERT_EQ(result(20, true).size(), 2);
        ASSERT_EQ(result(100, false).size(), 2);
        const std::vector<CardFrameData> cards = result(25, true);
        ASSERT_EQ(cards[1].number, 2);
        // The third card is the item. Loading the panel also gives it to the player, and as the
        // same item may have dropped before, the player can own more than the card says.
        if (cards.size() == 3) {
            ++drops;
            const auto item = DataHolder::Item(cards[2].cardId);
            rarities.insert(item->rareType);
            EXPECT_EQ(cards[2].number > 1, item->consume);
            EXPECT_GE(Manager().GetPlayerItemNumber(cards[2].cardId), cards[2].number);
        }
    }
    // With a chance of 0.3, a hundred tries vary by about 4.6, so a margin of 14 is some three
    // times that and chance seldom breaks it.
    EXPECT_NEAR(drops, 30, 14);
    // Both kinds must turn up among the drops, and no other may.
    EXPECT_EQ(rarities, (std::set{RareType::Common, RareType::Rare}));
}

TEST_F(FrameworkTest, ARecordWithShortArraysStillPlays) {
    EnterHouse();
    Json player = Player();
    // Both arrays end before the quick game's index 4. The level of 3 for game 0 must survive
    // while the missing entries are filled in.
    player.Set("minigameLevels", Json::Parse("[3]").value());
    player.Set("minigamePlayNumber", Json::Parse("[]").value());
    const auto file = folder.Path() / "player.json";
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the command below reads it.
    std::ofstream(file) << player.Dump();
    Do("player " + file.string());
    OpenGame(kQuickGame);
    PassGuide();
    PlayToResult();
    EXPECT_EQ(Stored(0), 3);
    EXPECT_EQ(Stored(kQuickGame), 1);
}

TEST_F(FrameworkTest, TapsThatWereMeantForTheGameDoNotDismissItsResult) {
    OpenGame(kQuickGame, 1);
    PlayToResult();
    // Five taps spread over a second hit the place where the later tap starts a replay. They come
    // too soon after the result and must not count as a play.
    for (int tap = 0; tap < 5; ++tap) {
        Do("press 770,570\n release\n wait 0.2");
    }
    EXPECT_EQ(Plays(), 1);
    Do("wait 1\n press 770,570\n release");
    EXPECT_EQ(Plays(), 2);
}

TEST_F(FrameworkTest, SettingsPauseAGameAndThePlainLosePopupLeadsHome) {
    OpenGame(kQuickGame);
    PassGuide();
    // Left to itself this game would be over within seconds, so still playing after the wait shows
    // that the pause holds.
    Do("tap OnSetting\n wait 5");
    EXPECT_TRUE(Game().IsPlaying());
    Do("tap Resume");
    Open<LosePanel>("LosePanel")->Load(17, kQuickGame);
    Do("until \"17\" 1\n tap LosePanel/OnHome");
    AwaitScene("House");
}

TEST_F(FrameworkTest, AResultDueAsTheSettingsOpenStillComesUpInAGameThatRuns) {
    OpenGame(kQuickGame);
    PassGuide();
    // The result comes a moment after the settings open. They must close and let time run again,
    // or the result would stand in a paused game.
    UIManager::instance->OnMinigameSettingPanel();
    Do("wait 0.1");
    Game().OnEndGame(3);
    Do("wait 1");
    EXPECT_FALSE(Scene::Find<SettingPopUp>());
    EXPECT_EQ(Time::Scale(), 1);
    Do("tap WinPanel/OnHome");
    AwaitScene("House");
}

// One step back from the result is home, paid, and never a play more.
TEST_F(FrameworkTest, EscapeOnTheResultGoesHome) {
    OpenGame(kQuickGame, 1);
    PlayToResult();
    // Read before going home, because the game and its bonus are left behind with the scene.
    const int paid = Game().bonus;
    Do("until OnHome\n key Escape");
    AwaitScene("House");
    EXPECT_EQ(Paid(), paid);
    EXPECT_EQ(Plays(), 1);
}

// Escape in play is the pause button, and over the pause it is the close button that resumes.
class PausingByEscape : public MinigameTest, public testing::WithParamInterface<int> {
protected:
    // The hopper plays on a controller of its own, and leaves the state at Ready until the end.
    static bool IsInPlay() {
        const bool isHopper = static_cast<bool>(Scene::Find<Skyleap::SKLGameController>());
        const GameState inPlay = isHopper ? GameState::Ready : GameState::Run;
        // The state alone is not enough for the hopper, so an open result also rules play out.
        return Game().state == inPlay && !Scene::Find<WinPanel>();
    }
};

TEST_P(PausingByEscape, EscapePausesAGameInPlayAndASecondResumesIt) {
    OpenGame(GetParam(), 1);
    Do("wait 1");
    ASSERT_TRUE(IsInPlay());
    Do("key Escape\n wait 0.6");
    EXPECT_TRUE(Scene::Find<SettingPopUp>());
    EXPECT_EQ(Time::Scale(), 0);
    // Scripted waits go on while the game's clock stands still, so the two readings must be
    // exactly equal.
    const double pausedAt = Time::Now();
    Do("wait 2");
    EXPECT_EQ(Time::Now(), pausedAt);

    Do("key Escape\n wait 0.6");
    EXPECT_FALSE(Scene::Find<SettingPopUp>());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_GT(Time::Now(), pausedAt);
    EXPECT_TRUE(IsInPlay());
}

// The end of Range is not included, so this runs games 0 to 5, named Minigame0 to Minigame5.
INSTANTIATE_TEST_SUITE_P(EveryGame, PausingByEscape, testing::Range(0, 6),
                         [](const auto& info) { return fmt::format("Minigame{}", info.param); });

class ResultOfEveryGame : public MinigameTest, public testing::WithParamInterface<int> {};

// The counter in play, the coin card of the result and the purse agree, also once whatever was
// still on its way when the game ended (a bursting balloon, an arrow in flight) has arrived.
TEST_P(ResultOfEveryGame, TheCounterAndTheResultShowWhatIsPaid) {
    OpenGame(GetParam(), 2);
    int frame = 0;
    // Acts on every twentieth call and returns at once on the others, so that the taps do not come
    // without a break.
    PlayToResult([&] {
        // Taps now and then, on the hens' predators or the middle of the screen, which is a shot,
        // a hop, a jump or a cast in the other games.
        if (++frame % 20 != 0) {
            return;
        }
        const std::vector<Ref<FoxController>> predators = Scene::FindAll<FoxController>();
        const auto hunting = std::ranges::find_if(
            predators, [](const auto& predator) { return predator->IsHunting(); });
        // A hunting predator is tapped first. If there are predators but none hunts, nothing is
        // done; the middle of the screen is pressed only when there are none at all.
        if (hunting != predators.end()) {
            Do(fmt::format("press {}\n release", At(Vec2((*hunting)->Position()) + Vec2(0, 6))));
        } else if (predators.empty()) {
            Do("press 640,420\n release");
        }
    });
    // Gives balloons and arrows still on their way the time to arrive before the numbers are
    // compared.
    Do("wait 4");
    // The purse is the measure for the other three: the counter, the first card's number and the
    // text drawn on the card.
    const std::string paid = std::to_string(Paid());
    EXPECT_GT(Paid(), 0);
    EXPECT_EQ(Game().coinText->text, paid);
    EXPECT_EQ(std::to_string(Game().winPanel->cardFrameDatas.at(0).number), paid);
    EXPECT_TRUE(Sees(fmt::format("\"x {}\"", paid)));
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ResultOfEveryGame, testing::Range(0, 6),
                         [](const auto& info) { return fmt::format("Minigame{}", info.param); });

}  // namespace
}  // namespace snug
