/*
 * Checks the rules for the player's record and what hangs on it: loading and upgrading, balances,
 * levels, offers, quests, sales, pets and timers. Tests change the player through GameManager or
 * load a record from JSON, let frames pass where the game acts later, and compare the result.
 * Relaunch is used where something must outlive the run. The numbers expected come from the
 * shipped tables and the start kit.
 */
#include "backend/tarn_engine.h"
#include "game/manager/tutorial_manager.h"
#include "game/player/item_save_data.h"
#include "game_state_test.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

using testing::ElementsAre;
using PlayerTest = GameStateTest;

// Keeps the order of the list, which ElementsAre compares too.
std::vector<int> ItemIds(const GameManager::OwnedItems& items) {
    std::vector<int> ids;
    for (const auto& item : items) {
        ids.push_back(item->itemId);
    }
    return ids;
}

TEST_F(PlayerTest, ANewPlayerHasTheStartKitAndKeepsWhatHappenedJustBeforeQuitting) {
    EXPECT_EQ(Game().GetCoin(), 500);
    EXPECT_EQ(Player().level, 0);
    EXPECT_THAT(ItemIds(Game().GetEquipedPLayerItems()),
                ElementsAre(17, 41, 58, 77, 170, 165, 11, 2, 4, 16, 64));
    ASSERT_EQ(Player().petDatas.size(), 1u);
    EXPECT_EQ(Player().petDatas[0]->itemState, ItemState::New);
    EXPECT_EQ(std::ssize(Player().playerAchivements), DataHolder::Achivements()->GetDataCount());

    // No frame runs between these changes and the end of the run, so a save that waits for a later
    // frame would lose them.
    Player().petDatas[0]->AddExp(25);
    Game().AddCoin(7);
    const std::string before = Player().ToJson();
    Relaunch();

    EXPECT_EQ(Player().ToJson(), before);
}

TEST_F(PlayerTest, AnUnreadableRecordIsKeptBeforeANewPlayerReplacesIt) {
    ExpectError("The saved player cannot be read");
    LoadPlayer(R"({"coin":9000,"items":[)");
    // A second unreadable record must not overwrite the first: it is kept under the same key with
    // a "2" added.
    LoadPlayer("again");

    EXPECT_EQ(Game().GetCoin(), 500);
    const std::string key = GameManager::kUnreadablePlayerKey;
    EXPECT_EQ(SaveStore::Get().LoadRaw(key), R"({"coin":9000,"items":[)");
    EXPECT_EQ(SaveStore::Get().LoadRaw(key + "2"), "again");
}

TEST_F(PlayerTest, AnOldRecordIsUpgradedOnce) {
    // A lower version, an empty one and one that is no number are all treated as old.
    for (const char* version : {"2.5", "", "two"}) {
        LoadPlayer(
            fmt::format(R"({{"version":"{}","playerName":"","minigameLevels":[4],"chestBuy":[],
            "petDatas":[{{"realId":1,"level":2,"exp":77}},null],
            "items":[{{"itemId":17,"state":2}},{{"itemId":9999,"state":1}},{{"itemId":128,"state":1}},
                     {{"itemId":17,"state":2}},{{"itemId":77,"state":1,"number":4}}],
            "playerAchivements":[{{"achivementId":-1}},{{"achivementId":3,"amount":2}}]}})",
                        version));

        // The upgrade recalculates the experience: level 2 with 77 points becomes 41.
        EXPECT_EQ(Player().petDatas.at(0)->exp, 41);
        // Items 9999 and 128 are dropped, both 17s stay, and 64 is added at the end.
        EXPECT_THAT(ItemIds(Player().items), ElementsAre(17, 17, 77, 64));
        EXPECT_EQ(Player().items[0]->state, ItemState::Have);
        EXPECT_EQ(Player().items[2]->number, 1);
        EXPECT_EQ(Player().minigameLevels.size(), 21u);
        EXPECT_EQ(Player().chestBuy.size(), 4u);
        EXPECT_THAT(Player().playerName, testing::MatchesRegex("Player[0-9]{6}"));
        // The entry with id -1 is dropped, so the one with amount 2 moves to the front.
        EXPECT_EQ(Player().playerAchivements.at(0)->amount, 2);

        // The record written now carries the current version, so loading it must leave 77 alone. A
        // second upgrade would change it again.
        Player().petDatas[0]->exp = 77;
        LoadPlayer(Player().ToJson());
        EXPECT_EQ(Player().petDatas[0]->exp, 77);
    }
}

// Pet 999 and item -4 are in no table. Selling or equipping them must do nothing, and lists and
// counts skip them, yet the record keeps both entries. The record names no coins, so a balance of
// 0 also proves that neither sale paid.
TEST_F(PlayerTest, EntriesOutsideTheTablesStayInTheRecordButOutOfSight) {
    LoadPlayer(R"({"version":"3","realItemId":1,"realPetId":1,
        "petDatas":[{"realId":1,"iD":999,"itemState":2}],"items":[{"realId":1,"itemId":-4,"state":2}]})");

    Game().SellPet(1);
    Game().SellItem(1);
    Game().EquipItem(1);

    EXPECT_EQ(Game().AddPet(-1), -1);
    EXPECT_TRUE(Game().GetPets().empty());
    EXPECT_EQ(Game().GetPlayerPetNumber(ItemState::Equiped), 0);
    EXPECT_THAT(ItemIds(Game().GetEquipedPLayerItems()), ElementsAre(64));
    EXPECT_THAT(ItemIds(Player().items), ElementsAre(-4, 64, 17));
    EXPECT_EQ(Player().petDatas.size(), 1u);
    EXPECT_EQ(Game().GetCoin(), 0);
}

TEST_F(PlayerTest, BalancesStopAtTheirLimitsAndAVisitEarnsOnlyCoins) {
    Game().AddCoin(-600);
    EXPECT_EQ(Game().GetCoin(), 0);
    // Spending does not lower the collected total, which still holds the 500 of the start.
    EXPECT_EQ(Player().collectedCoin, 500);

    Game().isGuest = true;
    Game().AddDiamond(5);
    Game().AddExp(50);
    // The balance is 0 here, so this fills it exactly to the limit, and one more coin would
    // overflow if it were simply added.
    Game().AddCoin(INT32_MAX);
    Game().AddCoin(1);
    EXPECT_EQ(Game().GetCoin(), INT32_MAX);
    EXPECT_EQ(Game().GetDiamond() + Player().exp, 0);
}

// CalculatePlayerLevel works the level out afresh and IsLevelUp follows a gain, and both must give
// the same answer. Level n begins at 10 * n * n points: 10, 40, 90. For INT32_MAX the root of
// 214748364.7 is about 14654.3, hence 14654. Negative experience counts as level 0.
TEST_F(PlayerTest, ALoadAndAGainAgreeOnTheLevel) {
    const std::array<int, 2> cases[] = {{0, 0},  {9, 0},  {10, 1}, {11, 1},           {39, 1},
                                        {40, 2}, {41, 2}, {-5, 0}, {INT32_MAX, 14654}};
    for (const auto& [exp, level] : cases) {
        Player().exp = exp;
        Game().CalculatePlayerLevel();
        EXPECT_EQ(Player().level, level) << exp;
        Game().IsLevelUp();
        EXPECT_EQ(Player().level, level) << exp;
    }
}

TEST_F(PlayerTest, ALevelReachedOnItsFirstPointIsKeptAcrossARestartAndNotPaidAgain) {
    // Adds screens and a house each time, because a relaunch ends the scene that held the earlier
    // ones. The count therefore covers this call only.
    const auto levelUpsAfter = [this](int exp) {
        FakeScreens& screens = AddScreens();
        AddHouse();
        Game().AddExp(exp);
        Frames(5);
        return screens.levelUpsShown;
    };
    for (const auto& [exp, level] : {std::pair{10, 1}, {40, 2}, {90, 3}}) {
        // Lands exactly on the first point of the level. The round before left one point extra, so
        // the second round adds 40 - 11 = 29.
        ASSERT_EQ(levelUpsAfter(exp - Player().exp), 1);
        ASSERT_EQ(Player().level, level);
        Game().PayLevelUp(100, 5);
        const int coins = Game().GetCoin();
        Relaunch();
        EXPECT_EQ(Player().level, level) << exp;
        // One more point stays within the level, so it must neither show the level-up again nor
        // pay for it.
        EXPECT_EQ(levelUpsAfter(1), 0) << exp;
        EXPECT_EQ(Game().GetCoin(), coins) << exp;
    }
}

TEST_F(PlayerTest, ALevelUpWaitsForTheHouseAndAClearScreenAndOpensTheOffer) {
    FakeScreens& screens = AddScreens();
    screens.isPanelOpen = true;
    // 170 points reach level 4, which begins at 160 and is the lowest level that gets an offer.
    // The jump over four levels shows one panel.
    Game().AddExp(170);
    AddHouse();
    Play(2);
    EXPECT_EQ(screens.levelUpsShown, 0);

    screens.isPanelOpen = false;
    Frames(5);
    EXPECT_EQ(screens.levelUpsShown, 1);

    // Read from the backend client's data and not from the live player, which proves that the
    // offer was stored as well.
    const auto offer = TarnEngine::instance->GetUserData<PlayerData>()->playerPurchaseOffer;
    EXPECT_TRUE(offer.isEnable);
    EXPECT_EQ(offer.diamond, 1000);
}

TEST_F(PlayerTest, AnOfferNeedsLevelFourAndFourDaysSinceTheLast) {
    // Moves the clock on from the previous call, so the days add up: the offer at level 4 starts
    // the wait, 3.9 days are too few, and 0.2 more make 4.1. The refusal in between does not
    // restart the wait.
    const auto isOffered = [&](int level, double daysLater) {
        Clock::Advance(daysLater * 24 * 3600);
        Player().level = level;
        // Cleared first, so that the result tells of this call alone.
        Player().playerPurchaseOffer.isEnable = false;
        // A reply brings the server's clock up to date.
        TarnEngine::instance->CheckConnection([](DateTime) {});
        TutorialManager::instance->LevelUpPersonalAction();
        Play(1.1f);
        return Player().playerPurchaseOffer.isEnable;
    };
    EXPECT_FALSE(isOffered(3, 0));
    EXPECT_TRUE(isOffered(4, 0));
    EXPECT_FALSE(isOffered(5, 3.9));
    EXPECT_TRUE(isOffered(6, 0.2));
}

// The check is asked for once while the panel is open and must go ahead by itself after the panel
// closes.
TEST_F(PlayerTest, TheTutorialCheckWaitsForTheLoginPanel) {
    FakeScreens& screens = AddScreens();
    screens.isLoginOpen = true;
    Player().GetPlayerTutorial(TutorialType::Boss).isLock = false;
    TutorialManager::instance->CheckTutorial();
    Frames(5);
    EXPECT_FALSE(TutorialManager::instance->isTutorialLoaded);

    screens.isLoginOpen = false;
    Frames(2);
    EXPECT_TRUE(TutorialManager::instance->isTutorial);
    EXPECT_EQ(Player().playerTutorials.size(), 14u);
}

TEST_F(PlayerTest, AchievementsAndQuestsCountOnlyTheirOwnEvents) {
    // Row 2 is an Easy achievement for sleeping.
    PlayerAchivement& naps = *Player().playerAchivements.at(2);
    const auto nap = [] { Game().LogAchivement(AchivementType::Do_Action, ActionType::Bed); };
    // The same type of event with another action must not count towards sleeping.
    Game().LogAchivement(AchivementType::Do_Action, ActionType::Patrol);
    EXPECT_FALSE(GameManager::HasNotification(NotificationType::Achivement));

    nap();
    EXPECT_EQ(naps.rewardState, RewardState::Ready);
    EXPECT_TRUE(GameManager::HasNotification(NotificationType::Achivement));
    // Taking the reward moves on to the next step, which needs 6, but keeps the nap already
    // counted.
    naps.Done();
    EXPECT_EQ(naps.GetRequireAmount(), 6);

    const auto quest = Player().playerQuests.emplace_back(std::make_shared<PlayerQuest>());
    quest->achivementId = 2;
    // The quest starts from the one nap logged so far. It cannot be collected at counts 1 to 5,
    // and can at 6, when the achievement is ready again too.
    quest->startValue = 1;
    for (int more = 0; more < 5; ++more) {
        EXPECT_FALSE(Game().IsCollectQuest());
        nap();
    }
    EXPECT_TRUE(Game().IsCollectQuest());
    EXPECT_EQ(naps.rewardState, RewardState::Ready);
}

// The three treats bring 50 each. A negative number sells nothing, a request for 9 pays for the
// two that are left, and then nothing remains to pay for. A locked item cannot be sold, and a
// complete sale removes its record.
TEST_F(PlayerTest, ASalePaysForWhatItRemovesAndNoMore) {
    const int treat = Game().AddItem(ItemOf(ItemType::Service, RareType::Rare), 3);
    const int bed = Game().AddItem(ItemOf(ItemType::Bed), 3);
    const auto pay = [&](int realId, int number) {
        const int before = Game().GetCoin();
        Game().SellItem(realId, number);
        return Game().GetCoin() - before;
    };
    EXPECT_EQ(pay(treat, -2), 0);
    EXPECT_EQ(pay(treat, 1), 50);
    EXPECT_EQ(pay(treat, 9), 100);
    EXPECT_EQ(pay(treat, 1), 0);
    Game().GetPlayerItem(bed)->state = ItemState::Locked;
    EXPECT_EQ(pay(bed, 1), 0);
    Game().GetPlayerItem(bed)->state = ItemState::Have;
    EXPECT_EQ(pay(bed, 5), 250);
    EXPECT_FALSE(Game().GetPlayerItem(bed));
}

TEST_F(PlayerTest, TheLevelLimitsWhatIsPlacedButARoomAlwaysReplacesTheRoom) {
    Game().AddItem(ItemOf(ItemType::Bed));
    const int picture = Game().AddItem(ItemOf(ItemType::Picture));
    // Taken down first, so that putting it up again has to pass the level's limit, which refuses
    // it with a notice.
    Game().UnEquipItem(picture);
    Game().EquipItem(picture);
    EXPECT_EQ(Game().GetPlayerItem(picture)->state, ItemState::Have);
    EXPECT_EQ(Shell().notificationPopup->description->text, GameManager::Dialog(300));

    // The start kit already has a room in place. The new one takes its place, so the number of
    // placed rooms stays 1.
    const int room = Game().AddItem(17);
    Game().EquipItem(room);
    EXPECT_EQ(Game().GetPlayerItem(room)->state, ItemState::Equiped);
    EXPECT_EQ(Game().GetPlayerItemNumber(ItemType::Room, ItemState::Equiped), 1);
}

TEST_F(PlayerTest, PetsComeAndGoWithTheirRecords) {
    AddHouse();
    // With these five in the house there is no place for pet 1, until the sale of pet 2 frees one.
    // That sale brings 1000 on top of the 500 coins at the start.
    for (int more = 0; more < 5; ++more) {
        Game().AddPet(0);
    }
    Game().EquipPet(1);
    EXPECT_FALSE(Game().GetPetObject(1));
    EXPECT_EQ(Shell().notificationPopup->description->text, GameManager::Dialog(299));

    Game().SellPet(2);
    Game().EquipPet(1);
    EXPECT_EQ(Game().GetCoin(), 1500);
    EXPECT_FALSE(Game().GetPetObject(2));

    const Ref<FakePet> pet = Game().GetPetObject<FakePet>(1);
    pet->playerPet->AddExp(45);
    // 45 points pass two levels at once, and the pet is told of each in turn.
    EXPECT_THAT(pet->levelsShown, ElementsAre(1, 2));

    const int kind = ItemOf(ItemType::Service);
    const int treat = Game().AddItem(kind);
    Game().EquipItem(treat);
    // The first use takes the treat away, so the repeat must not add its stats again.
    Game().EquipItem(treat);
    EXPECT_EQ(pet->stats.ToJson(), DataHolder::Item(kind)->addStat.ToJson());
    EXPECT_FALSE(Game().IsHaveItem(kind));
}

TEST_F(PlayerTest, IdlePetsNeverShareADepth) {
    AddHouse();
    for (int more = 0; more < 4; ++more) {
        // All four stand at the same spot, where their drawing order would be undecided.
        Game().GetPetObject(Game().AddPet(0))->SetPosition(Vec3(0, -10.01f, 7));
    }
    // A pet that is using equipment keeps its own depth of 7. The three idle ones are spread 5
    // apart, and which of them gets which depth is left open.
    Game().GetPetObject<FakePet>(5)->interaction = InteractType::Equipment;
    Frames();

    std::vector<float> depths;
    for (const Ref<LivePet>& pet : Game().charController) {
        depths.push_back(pet->Position().z);
    }
    EXPECT_THAT(depths, testing::UnorderedElementsAre(-100, -95, -90, 7));
}

TEST_F(PlayerTest, ATimerStretchesShrinksAndReadsAsAClock) {
    // A timer that never started counts as over. After AddTime(-40), 60 of the 100 seconds remain,
    // and the second OnActive must not start it afresh.
    const auto remainAfter = [&](float duration, bool isDeduct) {
        PlayerTime timer("Chest", 100);
        EXPECT_TRUE(timer.IsOverTime());
        timer.OnActive();
        timer.AddTime(-40);
        timer.OnActive();
        timer.SetDuration(duration, isDeduct);
        return timer.GetTimeRemain();
    };
    // Shortening without deduction keeps the share that is left: 60% of 50 is 30. Lengthening
    // keeps the 40 seconds spent, so 150 leaves 110. With deduction the 40 come off the new
    // length, and 50 leaves 10.
    EXPECT_NEAR(remainAfter(50, false), 30, 0.01);
    EXPECT_NEAR(remainAfter(150, false), 110, 0.01);
    EXPECT_NEAR(remainAfter(50, true), 10, 0.01);

    // Hours are those within a day: 90180.5 seconds are 25 hours and 3 minutes, read as 01:03:00.
    // Below an hour that part is left out, fractions are cut off, and a negative time reads as
    // zero.
    for (const auto& [seconds, text] :
         {std::pair(90180.5f, "01:03:00"), {59.5f, "00:59"}, {-3, "00:00"}}) {
        Player().GetPlayerTime("Chest", seconds).OnReset();
        // Finds the timer by its name alone, as the line before has created or reset it.
        EXPECT_EQ(Player().GetPlayerTime("Chest")->GetTimeTextRemain(), text);
    }
}

TEST_F(PlayerTest, TheHousesRecordsSurviveTheSaveStore) {
    PetStat needs;
    needs.Init();
    const ItemSaveData fruit{3, 0.5f, 9, ItemSaveDataType::Fruit, {1, 2, 3}, {0, 0, 1, 0}};
    SaveStore::Get().Save("Pet1", needs);
    SaveStore::Get().Save("Loose", std::vector{fruit});
    Relaunch();

    EXPECT_EQ(SaveStore::Get().Load<PetStat>("Pet1")->ToJson(), needs.ToJson());
    // Takes a copy, so that the checks do not depend on how long the loaded list lives.
    const ItemSaveData loaded = SaveStore::Get().Load<std::vector<ItemSaveData>>("Loose")->at(0);
    EXPECT_EQ(loaded.itemType, ItemSaveDataType::Fruit);
    EXPECT_TRUE(loaded.position == fruit.position && loaded.rotation == fruit.rotation);
}

}  // namespace
}  // namespace snug
