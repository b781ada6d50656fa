#pragma once

#include <string>
#include <vector>

#include "game/tables/catalogue_enums.h"
#include "game/tables/pet_stat.h"

// The rows of the data tables. A row's id is its position in its table, not any field of it.
namespace snug {

struct LanguageItem : BaseModel {
    std::string Name;
    std::string Description;
    SNUG_RECORD(LanguageItem, BaseModel, Name, Description)
};

// A row's texts: one slot for each offered language, of which slot 0 is English.
struct LocalizedRow : BaseModel {
    // Empty for a slot that the row lacks.
    const std::string& GetName(int languageID) const { return Slot(languageID).Name; }
    const std::string& GetDescription(int languageID) const { return Slot(languageID).Description; }
    // For a slot that the row lacks, these append one slot, wherever that lands.
    void SetName(int languageID, std::string text);
    void SetDescription(int languageID, std::string text);
    void AddLanguageItem() { languageItem.emplace_back(); }
    void RemoveLanguage(int index);

    std::vector<LanguageItem> languageItem;

protected:
    explicit LocalizedRow(std::string placeholderName);

private:
    const LanguageItem& Slot(int languageID) const;
    LanguageItem& SlotOrNew(int languageID);
};

// A kind of item.
struct Item : LocalizedRow {
    Item() : LocalizedRow("New Item") {}

    int iD = 0;
    std::string iconUrl;
    std::string prefabName;
    ItemType itemType = ItemType::Diamond;
    RareType rareType = RareType::Common;
    ToyType toyType = ToyType::None;
    // Owned in numbers, and used up.
    bool consume = true;
    bool isAvailable = true;
    // What using it does for a pet.
    PetStat addStat;
    // A bowl's capacity, a fruit tree's growing time, or a cleaning item's power.
    float value = 0;
    SNUG_RECORD(Item, BaseModel, iD, iconUrl, prefabName, languageItem, itemType, rareType, toyType,
                consume, isAvailable, addStat, value)
};

// A kind of pet.
struct Pet : LocalizedRow {
    Pet() : LocalizedRow("New Pet") {}

    float& Speed() { return speed; }

    int realId = 0;
    std::string iconUrl;
    RareType rareType = RareType::Common;
    PetType petType = PetType::Dog;
    std::string prefabName;
    bool isAvailable = true;
    // Counts the bare look, which is accessory 0.
    int accessoryNumber = 0;
    float speed = 20;
    PetStat addStats;
    SNUG_RECORD(Pet, BaseModel, realId, iconUrl, languageItem, rareType, petType, prefabName,
                isAvailable, accessoryNumber, speed, addStats)
};

// A text that the player sees, which is the row's name.
struct Dialog : LocalizedRow {
    Dialog() : LocalizedRow("New Dialog") {}

    int iD = 0;
    SNUG_RECORD(Dialog, BaseModel, iD, languageItem)
};

// A minigame's entry in the lobby.
struct Quest : LocalizedRow {
    Quest() : LocalizedRow("New Quest") {}

    std::string iconUrl;
    // The game counts stages, not a score.
    bool isLevelUp = false;
    SNUG_RECORD(Quest, BaseModel, languageItem, iconUrl, isLevelUp)
};

struct Achivement : LocalizedRow {
    Achivement() : LocalizedRow("New Achivement") {}

    // Whether this achievement counts such an event.
    bool Counts(AchivementType type, ActionType action, int item, AnimalType animal) const;

    std::string iconUrl;
    AchivementType achivementType = AchivementType::Do_Action;
    ActionType actionType = ActionType::None;
    AnimalType animalType = AnimalType::Mouse;
    // For the minigame kinds, the minigame's number.
    int itemId = 0;
    HardType hardType = HardType::Easy;
    bool isAvailable = true;
    SNUG_RECORD(Achivement, BaseModel, iconUrl, languageItem, achivementType, actionType,
                animalType, itemId, hardType, isAvailable)
};

// The resource path within an `iconUrl` or `prefabName`, which may be written as a file's path.
std::string ResourcePathOf(const std::string& url);

}  // namespace snug
