/*
 * Derives from an achievement's hardness in the table what its rewards and quests ask for, and
 * tracks the reward state. `SetAmount` runs `Check`, which marks a reward as ready, and `Done`
 * raises the level on which the next requirement depends.
 */
#include "game/player/progress.h"

#include <limits>

#include "game/player/levels.h"
#include "game/tables/data_holder.h"

namespace snug {
namespace {

constexpr int kOutOfReach = std::numeric_limits<int>::max();
constexpr int kStepsPerHardness = 5;

std::optional<int64_t> HardnessOf(int achivementId) {
    const std::shared_ptr<Achivement> row = DataHolder::Achivement(achivementId);
    return row ? std::optional(static_cast<int64_t>(row->hardType)) : std::nullopt;
}

}  // namespace

void PlayerAchivement::SetAmount(int value) {
    amount = value;
    Check();
}

int PlayerAchivement::GetRequireAmount() const {
    const std::optional<int64_t> hardness = HardnessOf(achivementId);
    const int64_t squared = Saturate(int64_t{level} * level);
    // A hardness of 2 asks for 2 at level 0, 2 * (1 + 5) = 12 at level 1 and 2 * (1 + 20) = 42 at
    // level 2. Cutting each step to an int keeps the next product within 64 bits.
    return hardness ? Saturate(*hardness * Saturate(1 + squared * kStepsPerHardness)) : kOutOfReach;
}

void PlayerAchivement::Check() {
    // Ready is never taken back here, and a Received state becomes Ready again once the amount
    // meets the new level's need.
    if (amount >= GetRequireAmount()) {
        rewardState = RewardState::Ready;
    }
}

void PlayerAchivement::Done() {
    rewardState = RewardState::Received;
    level = Saturate(int64_t{level} + 1);
}

int PlayerQuest::GetGoal() const {
    const std::optional<int64_t> hardness = HardnessOf(achivementId);
    return hardness ? Saturate(*hardness * kStepsPerHardness) : kOutOfReach;
}

void CardFrameData::Copy(const CardFrameData& cardFrameData) {
    cardId = cardFrameData.cardId;
    cardFrameType = cardFrameData.cardFrameType;
    number = cardFrameData.number;
}

}  // namespace snug
