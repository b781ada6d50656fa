#pragma once

#include <string>
#include <vector>

#include "game/player/player_enums.h"
#include "model/base/base_model.h"

// The records of what a player has done and been offered.
namespace snug {

struct PlayerAchivement : BaseModel {
    int Amount() const { return amount; }
    // Stores the amount, then checks it.
    void SetAmount(int value);
    // What the next reward needs; out of reach when the table has no such achievement.
    int GetRequireAmount() const;
    void Check();
    // The reward has been collected.
    void Done();

    int achivementId = 0;
    // Rewards collected.
    int level = 0;
    // Events counted, ever.
    int amount = 0;
    RewardState rewardState = RewardState::None;
    SNUG_RECORD(PlayerAchivement, BaseModel, achivementId, level, amount, rewardState)
};

// One of today's quests, which follows an achievement's amount from `startValue` on.
struct PlayerQuest : BaseModel {
    // How far the amount must rise; out of reach when the table has no such achievement.
    int GetGoal() const;
    void Done() { rewardState = RewardState::Received; }

    int achivementId = 0;
    int startValue = 0;
    RewardState rewardState = RewardState::None;
    SNUG_RECORD(PlayerQuest, BaseModel, achivementId, startValue, rewardState)
};

struct PlayerVisitor : BaseModel {
    void Reset() { *this = {}; }

    // The users whose houses were visited today.
    std::vector<std::string> visitors;
    bool isReward = false;
    SNUG_RECORD(PlayerVisitor, BaseModel, visitors, isReward)
};

struct PlayerDailyDeal : BaseModel {
    // A row of the pet or item table, as the list that holds the deal says.
    int itemId = 0;
    int number = 0;
    int price = 0;
    PriceType priceType = PriceType::Coin;
    bool isBuy = false;
    SNUG_RECORD(PlayerDailyDeal, BaseModel, itemId, number, price, priceType, isBuy)
};

// What a reward or shop card shows.
struct CardFrameData : BaseModel {
    CardFrameData() = default;
    CardFrameData(int cardID, CardFrameType type, int amount)
        : cardId(cardID), cardFrameType(type), number(amount) {}

    // Takes all but the `realId`.
    void Copy(const CardFrameData& cardFrameData);

    int realId = 0;
    // The table row of a pet or item.
    int cardId = 0;
    CardFrameType cardFrameType = CardFrameType::Pet;
    int number = 0;
    SNUG_RECORD(CardFrameData, BaseModel, realId, cardId, cardFrameType, number)
};

// The personal offer. Its times are server time texts; `lastTime` is when the last one began.
struct PlayerPurchaseOffer : BaseModel {
    int coin = 0;
    int diamond = 0;
    std::vector<CardFrameData> cardFrameDatas;
    std::string endTime;
    std::string lastTime;
    bool isEnable = false;
    SNUG_RECORD(PlayerPurchaseOffer, BaseModel, coin, diamond, cardFrameDatas, endTime, lastTime,
                isEnable)
};

struct PlayerTutorial : BaseModel {
    TutorialType tutorialType = TutorialType::Intro;
    int step = 0;
    bool isDone = false;
    bool isLock = true;
    SNUG_RECORD(PlayerTutorial, BaseModel, tutorialType, step, isDone, isLock)
};

}  // namespace snug
