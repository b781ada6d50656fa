/*
 * Looks up a player's timers and tutorial records, adding missing ones on request, and brings an
 * incomplete record into a shape that other code can index and walk. The lookups search by name or
 * type, and a null from `FindBy` decides between reuse and adding.
 */
#include "game/player/player_data.h"

#include "model/util/array_helper.h"
#include "model/util/time_text.h"

namespace snug {
namespace {

// Only ever grows the array; the new entries are 0.
void Lengthen(std::vector<int>& array, size_t size) {
    array.resize(std::max(array.size(), size));
}

}  // namespace

PlayerTime& PlayerData::GetPlayerTime(const std::string& n, float duration) {
    if (PlayerTime* timer = GetPlayerTime(n)) {
        // Only the length changes: the end time stays, so a running timer is not moved as it is by
        // `PlayerTime::SetDuration`.
        timer->duration = duration;
        return *timer;
    }
    return playerTimes.emplace_back(n, duration);
}

PlayerTime* PlayerData::GetPlayerTime(const std::string& n) {
    return FindBy(playerTimes, &PlayerTime::actionName, n);
}

PlayerTutorial& PlayerData::GetPlayerTutorial(TutorialType tutorialType) {
    PlayerTutorial* tutorial = FindBy(playerTutorials, &PlayerTutorial::tutorialType, tutorialType);
    if (!tutorial) {
        tutorial = &playerTutorials.emplace_back();
        // A new record starts as Intro, so without its type a later search would take it for that
        // one.
        tutorial->tutorialType = tutorialType;
    }
    return *tutorial;
}

void PlayerData::CompleteTutorial(TutorialType tutorialType) {
    for (PlayerTutorial& tutorial : playerTutorials) {
        // Finished tutorials stay finished, and a type without a record does not get one here.
        tutorial.isDone |= tutorial.tutorialType == tutorialType;
    }
}

PlayerInfo PlayerData::Summary() const {
    PlayerInfo summary(userId);
    summary.fullname = playerName;
    summary.level = level;
    summary.exp = exp;
    return summary;
}

// One stored minigame level leads to 21 entries, while none or five lead to 20. A second call
// changes nothing.
void PlayerData::Repair() {
    // The earliest records knew one minigame; the slots for the others go after it.
    Lengthen(minigameLevels, minigameLevels.size() == 1 ? 1 + kMinigameSlots : kMinigameSlots);
    Lengthen(minigamePlayNumber, kMinigameSlots);
    Lengthen(chestBuy, kChestKinds);
    // `FindShared` reads a field through the pointers, so a null entry would be dereferenced
    // there.
    std::erase(items, nullptr);
    std::erase(petDatas, nullptr);
    std::erase(playerAchivements, nullptr);
    std::erase(playerQuests, nullptr);
}

std::string PlayerData::LocalTimeText() {
    return SortableLocalTimeNow();
}

}  // namespace snug
