/*
 * Checks that quests, achievements and level-ups pay once, by comparing the player's coins and
 * diamonds with those held when the test began. That baseline outlasts the restarts inside a test,
 * so the expected amounts are running totals.
 */
#include "game/manager/game_manager.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

class RewardsTest : public GameTest {
protected:
    RewardsTest() {
        EnterHouse();
        _coins = Game().GetCoin();
        _diamonds = Game().GetDiamond();
    }

    // Adds what is missing to the next level's threshold and 1 more: with 30 points of 100 it adds
    // 71, which gives 101.
    static void GainALevel() {
        Game().AddExp(GameManager::GetExp(Game().myPlayer.level + 1) - Game().myPlayer.exp + 1);
    }
    // Coins and diamonds, since the test began.
    std::pair<int, int> Earned() const {
        return {Game().GetCoin() - _coins, Game().GetDiamond() - _diamonds};
    }

private:
    int _coins = 0;
    int _diamonds = 0;
};

TEST_F(RewardsTest, AQuestAndAnAchievementEachPayADiamondOnce) {
    const PlayerQuest& quest = *Game().myPlayer.playerQuests[0];
    PlayerAchivement& achivement = *Game().myPlayer.playerAchivements[quest.achivementId];
    achivement.SetAmount(quest.startValue + quest.GetGoal());

    Do("tap OnAchivementPanel\n tap Collect#1");
    EXPECT_EQ(Earned(), std::pair(0, 0));
    Do("tap Collect#0\n until QuestRow/Done");
    EXPECT_EQ(quest.rewardState, RewardState::Received);
    // The button is tapped twice in one script, yet the level must stop at 1. Of the 2 diamonds,
    // one is the quest's and one the achievement's.
    const std::string button = fmt::format("tap AchivementRow/Collect#{}\n", quest.achivementId);
    Do(button + button);
    EXPECT_EQ(achivement.level, 1);
    EXPECT_EQ(Earned(), std::pair(0, 2));
}

TEST_F(RewardsTest, ALevelUpWaitsForTheTabToCloseAndPaysWhenItIsDismissed) {
    Do("tap OnShopPanel");
    GainALevel();
    EXPECT_FALSE(Try("until LevelUpPanel 2"));
    // The first tap on LevelUpPanel/Close pays nothing yet; the reward comes after the second.
    Do("tap Close\n tap LevelUpPanel/Close\n wait 2");
    EXPECT_EQ(Earned(), std::pair(0, 0));
    Do("tap LevelUpPanel/Close\n wait 5");
    EXPECT_EQ(Earned(), std::pair(100, 5));
}

TEST_F(RewardsTest, ALevelUpIsPaidOnceHoweverItEnds) {
    GainALevel();
    Do("until LevelUpPanel\n wait 5");
    EXPECT_EQ(Earned(), std::pair(100, 5));

    GainALevel();
    Do("until LevelUpPanel");
    UIManager::instance->OnMyHouse();
    Do("wait 6");
    EXPECT_EQ(Earned(), std::pair(200, 10));

    GainALevel();
    Do("until LevelUpPanel");
    EnterHouse();
    EXPECT_EQ(Earned(), std::pair(300, 15));

    // This one is still waiting behind a tab when the game is quit.
    Do("tap OnShopPanel");
    GainALevel();
    // The first launch pays the pending level, from 300 and 15 to 400 and 20; the second must add
    // nothing.
    for (int launch = 0; launch < 2; ++launch) {
        EnterHouse();
        Do("wait 5");
        EXPECT_EQ(Earned(), std::pair(400, 20));
    }
}

}  // namespace
}  // namespace snug
