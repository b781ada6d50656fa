#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/tables/tables.h"

namespace snug {

// The run's data tables, which are empty until the first `Init`.
//
// Ids come from saves, friends and newer configurations, so every lookup gives none for an id
// outside its table. What it gives stays valid when the tables are replaced.
class DataHolder {
public:
    static constexpr size_t kKnownLanguages = 46;
    // Every language that the game could offer: its English name, and its translation code.
    static const std::array<std::string_view, kKnownLanguages>& LanguageName;
    static const std::array<std::string_view, kKnownLanguages>& LanguageCode;

    static DataHolder& Instance();

    static std::shared_ptr<snug::Item> Item(int index) { return Instance().items->Find(index); }
    // Row number `id` among those of one kind.
    static std::shared_ptr<snug::Item> Item(int id, ItemType itemType);
    static std::shared_ptr<snug::Pet> Pet(int index) { return Instance().pets->Find(index); }
    static std::shared_ptr<snug::Dialog> Dialog(int index) { return Dialogs()->Find(index); }
    static std::shared_ptr<snug::Quest> Quest(int index) { return Quests()->Find(index); }
    static std::shared_ptr<snug::Achivement> Achivement(int index) {
        return Instance().achivements->Find(index);
    }
    static std::string Language(int index) { return Languages()->GetName(index); }

    static std::shared_ptr<ItemData> Items() { return Instance().items; }
    static std::shared_ptr<PetData> Pets() { return Instance().pets; }
    static std::shared_ptr<DialogData> Dialogs() { return Instance().dialogs; }
    static std::shared_ptr<QuestData> Quests() { return Instance().quests; }
    static std::shared_ptr<AchivementData> Achivements() { return Instance().achivements; }
    static std::shared_ptr<LanguageData> Languages() { return Instance().languages; }

    // Rebuilds the tables from the holder in force, unless they were built from one the same. If
    // that does not parse, an error is logged and the present tables stay, or on a first load the
    // shipped ones are taken. A `TableReading` all at once.
    void Init();
    // Replaces all the tables by those of `holder`, or throws and replaces none.
    void Build(GameConfigurationHolder holder);
    void SaveConfigurationToFile() {
        GameConfigurationHolder::Written(gameConfigurations).SaveToFile();
    }

    std::shared_ptr<ItemData> items = std::make_shared<ItemData>();
    std::shared_ptr<LanguageData> languages = std::make_shared<LanguageData>();
    std::shared_ptr<DialogData> dialogs = std::make_shared<DialogData>();
    std::shared_ptr<QuestData> quests = std::make_shared<QuestData>();
    std::shared_ptr<PetData> pets = std::make_shared<PetData>();
    std::shared_ptr<AchivementData> achivements = std::make_shared<AchivementData>();
    // What the tables were built from, and what their `SaveData` writes to; none before `Init`.
    GameConfigurationHolder::Shared gameConfigurations;

private:
    friend class TableReading;

    // Puts `built` in the place of these tables.
    void Replace(DataHolder built);

    // Counts the readings begun and the tables replaced, so that a reading knows when it has been
    // overtaken. It stays with the holder when the tables are replaced.
    uint64_t _replacements = 0;
};

// What `DataHolder::Init` does, one step to a call of `Next`, so that a load behind the loading
// bar can give each step a frame of its own: the holder in force is read first, its tables next,
// and they take the place of the old all at once. Until then every lookup finds the tables as they
// were. A reading that another reading or a `Build` has overtaken puts nothing in, since the newer
// tables stand. Main thread.
class TableReading {
public:
    explicit TableReading(DataHolder& tables);
    ~TableReading();
    TableReading(const TableReading&) = delete;
    TableReading& operator=(const TableReading&) = delete;

    // Does the next step: reads the holder, or its tables. True once there is none left, the new
    // tables in place or the old ones kept.
    bool Next();

private:
    void ReadHolder();
    // After a step that failed: the present tables stay, or on a first load the shipped holder is
    // read in the next step.
    void GiveUp();
    bool IsOvertaken() const;

    DataHolder& _tables;
    uint64_t _replacement;
    bool _isShipped = false;
    bool _isOver = false;
    std::unique_ptr<DataHolder> _built;
};

}  // namespace snug
