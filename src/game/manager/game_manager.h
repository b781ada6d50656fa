#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/links/live_pet.h"
#include "game/manager/data_configuration.h"
#include "game/player/player_data.h"
#include "game/tables/rows.h"
#include "model/records/leaderboard.h"
#include "model/records/player_info.h"

namespace snug {

// Owns the player's record, for the whole run, and holds the rules by which it changes. Every
// operation that changes the record saves it, unless it says otherwise, and keeps the house in
// step.
//
// An owned pet or item whose id is outside its table stays in the record, but is left out of the
// lists and counts below. An unknown `realId` changes nothing.
class GameManager : public Component {
public:
    using OwnedPets = std::vector<std::shared_ptr<PlayerPet>>;
    using OwnedItems = std::vector<std::shared_ptr<PlayerItem>>;

    static inline Ref<GameManager> instance;
    // The save-store key under which a player row that does not parse is kept. Should that happen
    // again, a number follows it.
    static constexpr const char* kUnreadablePlayerKey = "UnreadablePlayerData";

    PlayerData myPlayer;
    // A friend's house is shown; these are the friend's records.
    bool isGuest = false;
    PlayerData guest;
    PlayerInfo guestInfo;
    // The pets in the house, oldest first. One that is gone is dropped after the frame.
    std::vector<Ref<LivePet>> charController;

    bool isLoad = false;
    bool isLogin = false;
    bool isApplicationDataLoaded = false;
    bool isMaintenance = false;
    // The rating popup has been offered in this run.
    bool isRate = false;
    // Seconds since it started.
    float gameTime = 0;
    // Loads of the house.
    int rateCount = 0;
    // Multiplies the experience of a star.
    int expScale = 1;
    // Above 2, the home screen retries a failed login.
    int sectionCount = 0;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    // Orders the pets by depth.
    void OnAfterFrame() override;

    // --- Configuration, loading and saving

    PlayerData& GetPlayer() { return myPlayer; }
    const DataConfiguration& GetDataConfiguration() const { return _dataConfiguration; }
    void OnApplicationDataInitialize();
    void InitFacebook();

    void LoadPlayer(bool isReload);
    void LoadNewUser();
    // Repairs the record, and upgrades an old one.
    void ConvertPlayer();
    // Stores `myPlayer`, never `guest`, and its summary as user data.
    void SavePlayer();
    bool IsPreviousData() const;
    bool IsOldVersion() const;

    // --- Balances and levels. A friend's house gives no diamonds and no experience.

    int GetCoin() const { return myPlayer.coin; }
    int GetDiamond() const { return myPlayer.diamond; }
    // A negative amount pays; a balance stops at 0.
    void AddCoin(int c);
    void AddDiamond(int d);
    void AddExp(int c);
    // The experience at which a level begins.
    static int GetExp(int level);
    void CalculatePlayerLevel();
    // Raises the level if the experience has reached a higher one. Does not save.
    bool IsLevelUp();
    // Opens the level-up popup as soon as the house is there and no panel is in the way.
    Routine OnLevelUpPanel();
    // The popup's reward. Until it is paid, a level-up is remembered from one run to the next.
    void PayLevelUp(int coins, int diamonds);
    // Shows that a pet has gained a level.
    void LevelUp(int realId);

    // --- Achievements, quests and badges

    void LogAchivement(AchivementType achivementType, ActionType actionType = ActionType::None,
                       int itemId = -1, AnimalType animalType = AnimalType::Mouse);
    bool IsCollectAchivement() const;
    // Marks the quests that have reached their goals.
    bool IsCollectQuest();
    int GetAchivementValue(AchivementType type) const;
    int GetAchivementValue(int id) const;
    // Achievement rewards collected.
    int GetAchivementCollectTime() const;
    std::shared_ptr<snug::PlayerQuest> PlayerQuest(int id) const;

    static void SetNotification(NotificationType notificationType);
    static void OffNotification(NotificationType notificationType);
    static bool HasNotification(NotificationType notificationType);

    // --- The cache of leaderboard pages

    // Null when the board has not been fetched.
    const std::vector<LeaderBoardItem>* GetLeaderBoardItems(const std::string& key) const;
    void SetLeaderBoardItems(const std::string& key, std::vector<LeaderBoardItem> list);
    void SetLeaderBoardReload(const std::string& key, bool isReload);
    bool IsLeadBoardReload(const std::string& key) const;
    void ReSetLeaderBoardReload() { _leaderBoardReloads.clear(); }

    // --- Texts in the current language; empty for what the table lacks

    // Only this one falls back to English.
    static std::string Dialog(int id);
    static std::string GetRareTypeText(RareType rareType);
    static std::string GetPetTypeText(PetType petType);
    static std::string GetStatTypeText(StatValueType statValueType);
    static std::string GetTargetTypeText(StatValueType statValueType);
    static std::string GetItemTypeText(ItemType itemType);
    static std::string GetCardFilterTypeText(CardFilter cardFilter);
    // -1 when no such language is offered.
    static int GetLanguageIndexbyName(std::string_view languageName);

    // --- Owned pets

    // Gives the new pet's `realId`, or -1 when the table has no such row.
    int AddPet(int itemId);
    void AddRandomPet(RareType rareType);
    // Tells the player when the house is full.
    void EquipPet(int realId);
    void UnEquipPet(int realId);
    // These two do not save, and the first leaves the house as it is.
    void EquipPets();
    void UnEquipPets();
    void SellPet(int realId);
    void RemovePet(int realId);
    // Has the live pet put on what its record says.
    void LoadAccessory(const PlayerPet& playerPet);

    // While visiting, the friend's pets; the lookup then tries those first.
    OwnedPets GetPets() const;
    std::shared_ptr<PlayerPet> GetPlayerPet(int realId) const;
    // These take a row of the pet table.
    bool IsHavePet(int petId) const;
    bool IsEquipPet(int petId) const;
    bool IsHaveAccessory(int petId, int itemId) const;
    int GetPetNumber(int petId) const;
    int GetPlayerPetNumber(ItemState itemState) const;
    int GetMaxEquipedPet() const;
    // Gives out the next number.
    int GetRealPetId() { return ++myPlayer.realPetId; }

    // --- Pets in the house. The house asks for them as its own class: GetPetObject<Cat>(realId).

    void AddPetObject(const Ref<LivePet>& petObject);
    template <class T = LivePet>
    std::vector<Ref<T>> GetPetObjects() const;
    template <class T = LivePet>
    Ref<T> GetPetObject(int realId) const {
        return dynamic_cast<T*>(FindPetObject(realId));
    }
    template <class T = LivePet>
    Ref<T> GetRandomPetObject() const {
        return dynamic_cast<T*>(DrawPetObject());
    }
    // Both remove every pet from the house, and leave the records as they are.
    void UnLoadPets();
    void RemoveAllPetObjects() { UnLoadPets(); }

    // --- Owned items

    // Gives the entry's `realId`. An id outside the table gives a random item instead, and -1 when
    // there is none. `number` counts for consumables only.
    int AddItem(int id, int number = 1);
    void RemoveItem(int realId, int number = 1);
    // Pays for the pieces that it removes.
    void SellItem(int realId, int number = 1);
    // Uses a consumable on every pet in the house, or places an item if there is room.
    void EquipItem(int realId);
    void UnEquipItem(int realId);
    // Leaves only the last placed item of that kind in the house. Does not save.
    void FixItemDuplicate(ItemType itemType);

    std::shared_ptr<PlayerItem> GetPlayerItem(int realId) const;
    // What the house places: the friend's while visiting.
    OwnedItems GetEquipedPLayerItems() const;
    // These count entries, but for the last: it takes a row, and counts a consumable's pieces.
    int GetPlayerItemNumber(ItemType type) const;
    int GetPlayerItemNumber(ItemType type, ItemState itemState) const;
    int GetPlayerItemNumber(ItemState itemState) const;
    int GetPlayerItemNumber(int itemId) const;
    bool IsHaveItem(int itemId) const;
    bool IsEquipItem(int itemId) const;
    int GetMaxEquipedItem() const;
    int GetRealItemId() { return ++myPlayer.realItemId; }

    // --- The catalogue

    // It can be placed or used in the house.
    static bool IsEquipmentType(ItemType itemType);
    // It is named after a need.
    static bool IsEquipmentStatType(ItemType itemType);
    // In coins. A sale pays half.
    static int GetPricePet(RareType rareType);
    static int GetPriceItem(RareType rareType);
    static int GetPriceServiceItem(RareType rareType);
    // Of one piece.
    static int GetPriceOf(const Item& item);

    // Draws among the available rows; -1 or none when there is nothing to draw. Those that take no
    // rarity never give the last row, unless it is the only one.
    static int GetRandomPet(RareType rareType);
    static int GetRandomItem(RareType rareType, bool isConsume);
    static int GetRandomPetID();
    static int GetRandomItemID();
    static std::shared_ptr<Pet> GetRandomPet();
    static std::shared_ptr<Item> GetRandomItem();

private:
    Routine AskForUpdate();
    void ResumeLevelUps();
    void MatchTables();
    void UpgradePlayer();
    void AddMissingAchivements();
    LivePet* FindPetObject(int realId) const;
    LivePet* DrawPetObject() const;
    void TakeOutOfHouse(int realId);
    // Gives the number of pieces that it took. Does not save.
    int TakePieces(const std::shared_ptr<PlayerItem>& item, int number);
    void UseConsumable(const std::shared_ptr<PlayerItem>& item, const Item& row);

    DataConfiguration _dataConfiguration;
    std::map<std::string, std::vector<LeaderBoardItem>> _leaderBoards;
    std::map<std::string, bool> _leaderBoardReloads;
};

template <class T>
std::vector<Ref<T>> GameManager::GetPetObjects() const {
    std::vector<Ref<T>> pets;
    for (const Ref<LivePet>& pet : charController) {
        if (T* match = dynamic_cast<T*>(pet.Get())) {
            pets.emplace_back(match);
        }
    }
    return pets;
}

}  // namespace snug
