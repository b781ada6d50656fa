// Balances, levels, achievements, quests, badges and the leaderboard cache.

#include "backend/tarn_engine.h"
#include "game/links/house_link.h"
#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/manager/tutorial_manager.h"
#include "game/player/levels.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/log.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr const char* kLevelBoard = "exp";
constexpr const char* kUnpaidLevelUpsKey = "UnpaidLevelUps";
constexpr const char* kPetLevelUpSound = "points_ticker_bonus_score_reward_single_06";
constexpr Vec3 kPetLevelUpOffset{0, 2, -1};

// Serves for spending too: a negative amount lowers the balance, down to zero at most, but leaves
// the collected total as it was. With a balance of 30, -50 gives 0. The sums are made in 64 bits
// so that they saturate instead of overflowing.
void AddToBalance(int amount, int& balance, int& everCollected) {
    balance = std::max(0, Saturate(int64_t{balance} + amount));
    everCollected = Saturate(int64_t{everCollected} + std::max(0, amount));
}

bool IsInPlay(int achivementId) {
    const std::shared_ptr<Achivement> row = DataHolder::Achivement(achivementId);
    return row && row->isAvailable;
}

// StoreBadge and HasNotification must agree on this key, so both build it here.
std::string BadgeKey(NotificationType type) {
    return "Notification" + EnumName(type);
}

void StoreBadge(NotificationType type, bool isShown) {
    SaveStore::Get().Save(BadgeKey(type), isShown);
    if (ScreensLink::current) {
        // Comes after the save, so that screens asking HasNotification get the new value.
        ScreensLink::current->ReloadBadges();
    }
}

// Level-ups reached but not yet paid out. AddExp raises the count and PayLevelUp lowers it; it
// lives in the save store, so it outlasts a restart.
int UnpaidLevelUps() {
    return SaveStore::Get().Load(kUnpaidLevelUpsKey, 0);
}

bool CanShowLevelUp() {
    // Both links are tested before they are used, since either can be null while scenes change.
    return HouseLink::current && HouseLink::current->isLoad && ScreensLink::current &&
           !ScreensLink::current->IsPopUpOpen() && !TarnManager::instance->IsLoadingScene();
}

}  // namespace

// Works in a friend's house as well, unlike AddDiamond and AddExp, which do nothing there.
void GameManager::AddCoin(int c) {
    AddToBalance(c, myPlayer.coin, myPlayer.collectedCoin);
    SavePlayer();
}

void GameManager::AddDiamond(int d) {
    if (!isGuest) {
        AddToBalance(d, myPlayer.diamond, myPlayer.collectedDiamond);
        SavePlayer();
    }
}

void GameManager::AddExp(int c) {
    if (isGuest) {
        return;
    }
    myPlayer.exp = Saturate(int64_t{myPlayer.exp} + c);
    // IsLevelUp also raises the stored level, so a second call for the same gain would return
    // false. A gain that crosses several levels is counted as one level-up.
    if (IsLevelUp()) {
        // Recorded before the panel is started, so a game closed while the panel still waits can
        // offer it again through ResumeLevelUps.
        SaveStore::Get().Save(kUnpaidLevelUpsKey, UnpaidLevelUps() + 1);
        Start(OnLevelUpPanel());
        Log::Debug("Level Up");
        // The score sent to this board is the level, not the experience points.
        TarnEngine::instance->SetLeaderBoardScore(myPlayer.userId, kLevelBoard, myPlayer.level);
        if (TutorialManager::instance) {
            TutorialManager::instance->LevelUpPersonalAction();
        }
    }
    SavePlayer();
    if (ScreensLink::current) {
        ScreensLink::current->ReloadProfile();
    }
}

int GameManager::GetExp(int level) {
    return ExpOfLevel(level);
}

// By the same rule as a gain, so that a level reached on its very first point, and paid for, is
// not taken back by the next load and paid again.
void GameManager::CalculatePlayerLevel() {
    // Sets the level outright and so can lower it, whereas IsLevelUp only lets it rise.
    myPlayer.level = LevelReached(myPlayer.exp);
}

bool GameManager::IsLevelUp() {
    const int before = myPlayer.level;
    myPlayer.level = std::max(before, LevelReached(myPlayer.exp));
    return myPlayer.level > before;
}

// Looks again at the end of every frame until the player is at home and the screen is free.
// Nothing suspends between the last check and the call, so ScreensLink::current is still set
// there.
Routine GameManager::OnLevelUpPanel() {
    // The reward's diamonds would be lost in a friend's house.
    while (isGuest || !CanShowLevelUp()) {
        co_await EndOfFrame{};
    }
    ScreensLink::current->OnLevelUpPanel();
}

void GameManager::PayLevelUp(int coins, int diamonds) {
    AddCoin(coins);
    AddDiamond(diamonds);
    // The reward is saved before the level-up is struck off. If the game stops in between, the
    // level-up still counts as unpaid and is offered again rather than lost.
    TarnEngine::instance->SaveUserNow();
    SaveStore::Get().Save(kUnpaidLevelUpsKey, std::max(0, UnpaidLevelUps() - 1));
}

// Starts one waiting routine per unpaid level-up and leaves the count as it is; PayLevelUp lowers
// it. A further call would start routines again for those still waiting.
void GameManager::ResumeLevelUps() {
    for (int unpaid = UnpaidLevelUps(); unpaid > 0; --unpaid) {
        Start(OnLevelUpPanel());
    }
}

void GameManager::LevelUp(int realId) {
    // A pet without a live object has nothing to show the effect on, so nothing happens.
    const Ref<LivePet> pet = GetPetObject(realId);
    if (!pet) {
        return;
    }
    TarnManager::instance->PlaySound3D(kPetLevelUpSound, false, pet->Position());
    if (HouseLink::current && HouseLink::current->levelUpEffect) {
        HouseLink::current->levelUpEffect.InstantiateAt(pet->Position() + kPetLevelUpOffset,
                                                        &pet->Owner());
    }
    pet->OnLevelUp();
}

void GameManager::LogAchivement(AchivementType achivementType, ActionType actionType, int itemId,
                                AnimalType animalType) {
    // One action may count for several achievements, so the loop does not stop at the first match.
    for (const auto& entry : myPlayer.playerAchivements) {
        const std::shared_ptr<Achivement> row = DataHolder::Achivement(entry->achivementId);
        if (row && row->Counts(achivementType, actionType, itemId, animalType)) {
            entry->SetAmount(Saturate(int64_t{entry->amount} + 1));
        }
    }
    SavePlayer();
    // When an achievement is ready, the quest check is skipped, and with it the update of quest
    // states. The next call of IsCollectQuest makes up for that, because it works from totals.
    if (IsCollectAchivement() || IsCollectQuest()) {
        SetNotification(NotificationType::Achivement);
    }
}

bool GameManager::IsCollectAchivement() const {
    return std::ranges::any_of(myPlayer.playerAchivements, [](const auto& entry) {
        return entry->rewardState == RewardState::Ready && IsInPlay(entry->achivementId);
    });
}

// More than a query: it also marks finished quests as Ready and saves the player.
bool GameManager::IsCollectQuest() {
    bool isAnyReady = false;
    for (const auto& quest : myPlayer.playerQuests) {
        if (!IsInPlay(quest->achivementId)) {
            continue;
        }
        // A quest counts from the achievement's value at its start: with 17 now, 12 at the start
        // and a goal of 5, it is done.
        const int64_t done = int64_t{GetAchivementValue(quest->achivementId)} - quest->startValue;
        // Only a quest still at None moves on, so one whose reward state has already changed is
        // not made ready again.
        if (done >= quest->GetGoal() && quest->rewardState == RewardState::None) {
            quest->rewardState = RewardState::Ready;
        }
        // Gathers the result without leaving the loop early, so that every quest gets its state
        // updated.
        isAnyReady |= quest->rewardState == RewardState::Ready;
    }
    SavePlayer();
    return isAnyReady;
}

// Gives the amount of the first entry of this type, in list order, and 0 if there is none.
int GameManager::GetAchivementValue(AchivementType type) const {
    for (const auto& entry : myPlayer.playerAchivements) {
        const std::shared_ptr<Achivement> row = DataHolder::Achivement(entry->achivementId);
        if (row && row->achivementType == type) {
            return entry->amount;
        }
    }
    return 0;
}

int GameManager::GetAchivementValue(int id) const {
    const auto entry = FindShared(myPlayer.playerAchivements, &PlayerAchivement::achivementId, id);
    return entry ? entry->amount : 0;
}

int GameManager::GetAchivementCollectTime() const {
    // Added up in 64 bits and cut to int once at the end.
    int64_t collected = 0;
    for (const auto& entry : myPlayer.playerAchivements) {
        collected += entry->level;
    }
    return Saturate(collected);
}

// Inside the class the method's name hides the type of the same name, hence the snug:: prefix.
std::shared_ptr<snug::PlayerQuest> GameManager::PlayerQuest(int id) const {
    return FindShared(myPlayer.playerQuests, &snug::PlayerQuest::achivementId, id);
}

void GameManager::SetNotification(NotificationType notificationType) {
    StoreBadge(notificationType, true);
}

void GameManager::OffNotification(NotificationType notificationType) {
    StoreBadge(notificationType, false);
}

bool GameManager::HasNotification(NotificationType notificationType) {
    return SaveStore::Get().Load(BadgeKey(notificationType), false);
}

// Null means no list was stored for the key, which differs from a stored empty list. The pointer
// leads into the cache, so a later SetLeaderBoardItems for the key changes what it shows.
const std::vector<LeaderBoardItem>* GameManager::GetLeaderBoardItems(const std::string& key) const {
    const auto cached = _leaderBoards.find(key);
    return cached == _leaderBoards.end() ? nullptr : &cached->second;
}

void GameManager::SetLeaderBoardItems(const std::string& key, std::vector<LeaderBoardItem> list) {
    _leaderBoards[key] = std::move(list);
    // A fresh list clears the reload flag, so IsLeadBoardReload returns false until
    // SetLeaderBoardReload sets it again.
    SetLeaderBoardReload(key, false);
}

void GameManager::SetLeaderBoardReload(const std::string& key, bool isReload) {
    _leaderBoardReloads[key] = isReload;
}

bool GameManager::IsLeadBoardReload(const std::string& key) const {
    const auto flag = _leaderBoardReloads.find(key);
    // A key without a flag counts as due for a reload, so a board that was never stored gets
    // loaded.
    return flag == _leaderBoardReloads.end() || flag->second;
}

}  // namespace snug
