#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/player/player_time.h"
#include "game/player/possessions.h"
#include "game/player/progress.h"
#include "model/base/attributes.h"
#include "model/records/player_info.h"

namespace snug {

// Everything the game keeps about a player. Whoever changes the live one calls
// `GameManager::SavePlayer`. A plain copy shares its pets, items, achievements and quests.
struct PlayerData : BaseModel {
    static constexpr size_t kMinigameSlots = 20;
    static constexpr size_t kChestKinds = 4;

    int Coin() const { return coin; }
    int Diamond() const { return diamond; }
    // A balance is never negative.
    void SetCoin(int value) { coin = std::max(0, value); }
    void SetDiamond(int value) { diamond = std::max(0, value); }

    // What these give is good until the next timer or tutorial is added. The first adds the timer
    // if need be, and sets its length; the second gives null instead.
    PlayerTime& GetPlayerTime(const std::string& n, float duration);
    PlayerTime* GetPlayerTime(const std::string& n);
    // Adds a locked one if need be.
    PlayerTutorial& GetPlayerTutorial(TutorialType tutorialType);
    void CompleteTutorial(TutorialType tutorialType);

    // What others see of this player, but for what the user record holds.
    PlayerInfo Summary() const;
    // Makes a record from outside safe to walk: lengthens short arrays and drops null entries.
    void Repair();

    std::string playerName = "House's ...";
    std::string userId;
    int coin = 0;
    // Below 3, the record has yet to be upgraded.
    std::string version;
    std::string originalVersion;
    int diamond = 0;
    // The server time of the last daily reset.
    std::string lastResetTime;
    int level = 1;
    int collectedCoin = 0;
    int collectedDiamond = 0;
    int petCount = 1;
    int itemCount = 0;
    // Minigames started.
    int play = 0;
    float playTime = 0;
    int exp = 0;
    int minigamePlay = 0;
    bool isVip = false;
    // Chests bought, by rarity.
    std::vector<int> chestBuy = std::vector<int>(kChestKinds);
    PlayerVisitor playerVisitor;
    std::vector<std::shared_ptr<PlayerItem>> items;
    std::vector<std::shared_ptr<PlayerPet>> petDatas;
    // By minigame: the stages won or the best score, and today's plays.
    std::vector<int> minigameLevels = std::vector<int>(kMinigameSlots);
    std::vector<int> minigamePlayNumber = std::vector<int>(kMinigameSlots);
    int freeChestCollected = 0;
    // The last `realId`s given out.
    int realItemId = 0;
    int realPetId = 0;
    std::vector<std::shared_ptr<PlayerAchivement>> playerAchivements;
    std::string startGameTime = LocalTimeText();
    std::vector<std::shared_ptr<PlayerQuest>> playerQuests;
    std::vector<PlayerTime> playerTimes;
    std::vector<PlayerDailyDeal> dailyDealPetIds;
    std::vector<PlayerDailyDeal> dailyDealItemIds;
    // Today's combo: a pet, then an item.
    std::vector<PlayerDailyDeal> playerCombos;
    std::vector<PlayerTutorial> playerTutorials;
    PlayerPurchaseOffer playerPurchaseOffer;
    SNUG_RECORD(PlayerData, BaseModel, playerName, userId, coin, version, originalVersion, diamond,
                lastResetTime, level, collectedCoin, collectedDiamond, petCount, itemCount, play,
                playTime, exp, minigamePlay, isVip, chestBuy, playerVisitor, items, petDatas,
                minigameLevels, minigamePlayNumber, freeChestCollected, realItemId, realPetId,
                playerAchivements, startGameTime, playerQuests, playerTimes, dailyDealPetIds,
                dailyDealItemIds, playerCombos, playerTutorials, playerPurchaseOffer)
    SNUG_MARK_FIELDS({"level"}, {"collectedCoin"}, {"collectedDiamond"}, {"petCount"},
                     {"itemCount"}, {"play"}, {"playTime"}, {"exp"}, {"minigameLevels"})

private:
    static std::string LocalTimeText();
};

// The first entry of one of the player's lists whose field has that value, or none.
template <class Entry>
std::shared_ptr<Entry> FindShared(const std::vector<std::shared_ptr<Entry>>& list,
                                  int Entry::*field, int value) {
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? nullptr : *found;
}

}  // namespace snug
