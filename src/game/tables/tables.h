#pragma once

#include <map>

#include "game/tables/base_data.h"
#include "game/tables/rows.h"

namespace snug {

// A `category` is a kind of item, or `ItemType::All`.
class ItemData final : public RowTable<Item> {
public:
    static std::string GetPrefabPath() { return "Prefabs/Equipments/"; }

    const Rows& All() const override { return items; }
    void AddItem() { AddRow(); }

    // The positions of the category's rows.
    std::vector<int> GetItemOrders(ItemType category) const;
    // The category's row number `id`, counted from 0, and its position; none and 0 without one.
    std::shared_ptr<Item> GetItem(int id, ItemType category) const;
    int GetItemOrder(int id, ItemType category) const;
    // The position of the category's row number `id`, counted from 1; -1 without one.
    int GetItemPosition(int id, ItemType category) const;
    int GetItemPosition(int id) const { return Find(id) ? id : -1; }

    // Lists the rows by their templates where they have one, and `GetNameListOfKind` by name.
    Texts GetNameListFilter(ItemType category) const override;
    Texts GetNameListOfKind(ItemType itemType) const;
    Texts GetDescriptionListFilter(ItemType category, int language) const override;

    Rows items;
    SNUG_RECORD(ItemData, BaseModel, items)

private:
    void CopyRow(const Item& from, Item& to) const override;
};

// Orders item positions by what the item table calls them.
struct ItemNameSorter {
    static int Compare(int x, int y);
};

class PetData final : public RowTable<Pet> {
public:
    static std::string GetPrefabPath() { return "Prefabs/Pets/"; }

    const Rows& All() const override { return pets; }
    void AddPet() { AddRow(); }
    int GetPetPosition(int id) const { return Find(id) ? id : -1; }

    Rows pets;
    SNUG_RECORD(PetData, BaseModel, pets)

private:
    std::string ListedName(const Pet& row) const override { return row.prefabName; }
};

// A search finds the English texts that contain its key, whatever the case; an empty key finds all.
class DialogData final : public RowTable<Dialog> {
public:
    const Rows& All() const override { return dialogs; }
    void AddDialog() { AddRow(); }
    std::string GetName(int /*index*/) const override { return {}; }

    std::map<int, std::string> GetSearchList(std::string_view key) const;
    Texts GetNameListSearch(std::string_view key) const override;
    Rows GetSearchDialogs(std::string_view searchKey) const;
    // None for a selection outside the matches.
    static std::shared_ptr<Dialog> GetDialog(int selection, const Rows& searchDialogs);
    std::shared_ptr<Dialog> GetDialog(int selection, std::string_view key) const;

    Rows dialogs;
    SNUG_RECORD(DialogData, BaseModel, dialogs)
};

class QuestData final : public RowTable<Quest> {
public:
    static std::string GetPrefabPath() { return "Prefabs/Quests/"; }

    const Rows& All() const override { return quests; }
    void AddQuest() { AddRow(); }

    Rows quests;
    SNUG_RECORD(QuestData, BaseModel, quests)
};

class AchivementData final : public RowTable<Achivement> {
public:
    static std::string GetPrefabPath() { return "Prefabs/achivements/"; }

    const Rows& All() const override { return achivements; }
    void AddAchivement() { AddRow(); }

    Rows achivements;
    SNUG_RECORD(AchivementData, BaseModel, achivements)
};

// The offered languages, in the order of every row's slots.
class LanguageData final : public BaseData {
public:
    // Throws unless every line is the number of a language in DataHolder's master list.
    void LoadData();
    void SaveData();

    int GetDataCount() const override { return static_cast<int>(languageIDs.size()); }
    std::string GetName(int index) const override;
    std::string GetLanguageCode(int index) const;
    Texts GetNameList(bool showIDs) const override;
    void AddLanguage(int id) { languageIDs.push_back(id); }
    void RemoveData(int index) override;
    void Copy(int index) override { AddLanguage(languageIDs.at(index)); }

    std::vector<int> languageIDs{0};
    SNUG_RECORD(LanguageData, BaseModel, languageIDs)
};

}  // namespace snug
