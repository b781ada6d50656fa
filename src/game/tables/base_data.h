#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tables/catalogue_enums.h"
#include "game/tables/game_configuration_holder.h"

namespace snug {

using Texts = std::vector<std::string>;

// The base of the six tables. Each is read from, and written back to, the field of a holder that is
// named after its class. The operations that list and edit rows are for editing tools, and throw
// for a position outside the table.
class BaseData : public BaseModel {
public:
    // Where the selection `check` lands once entry `index` has been removed.
    static int CheckForIndex(int index, int check);

    virtual void RemoveData(int /*index*/) {}
    virtual void Copy(int /*index*/) {}
    virtual int GetDataCount() const { return 0; }
    virtual std::string GetName(int /*index*/) const { return {}; }
    virtual Texts GetNameList(bool /*showIDs*/) const { return {}; }
    virtual Texts GetNameListFilter(ItemType /*category*/) const { return {}; }
    virtual Texts GetNameListSearch(std::string_view /*key*/) const { return {}; }
    virtual Texts GetDescriptionListFilter(ItemType /*category*/, int /*language*/) const {
        return {};
    }

    std::string LoadFile(std::string_view fileName) const { return holder->GetAttribute(fileName); }
    void SaveFile(std::string_view fileName, std::string text);

    GameConfigurationHolder::Shared holder = std::make_shared<GameConfigurationHolder>();
};

// A table whose text is a JSON array of rows. Rows are shared, so that whoever keeps one is not
// upset when a newer configuration replaces the table.
template <class Row>
class RowTable : public BaseData {
public:
    using Rows = std::vector<std::shared_ptr<Row>>;

    virtual const Rows& All() const = 0;
    // None for an id outside the table.
    std::shared_ptr<Row> Find(int id) const {
        return id >= 0 && id < std::ssize(All()) ? All()[id] : nullptr;
    }
    // In order, the ids of the rows that are available and pass the test.
    template <class Test>
    std::vector<int> AvailableIds(Test test) const;
    std::vector<int> AvailableIds() const requires requires(Row row) { row.isAvailable; }
    {
        return AvailableIds([](const Row&) { return true; });
    }

    // Throws when the text is not an array of rows.
    void LoadData();
    void SaveData();

    int GetDataCount() const override { return static_cast<int>(All().size()); }
    std::string GetName(int index) const override;
    Texts GetNameList(bool showIDs) const override;
    void RemoveData(int index) override;
    void Copy(int index) override;
    void AddLanguage();
    void RemoveLanguage(int index);

protected:
    Row& AddRow();
    // What a copy takes from the original: its texts, unless a table says otherwise.
    virtual void CopyRow(const Row& from, Row& to) const { to.languageItem = from.languageItem; }
    // What a numbered list calls the row.
    virtual std::string ListedName(const Row& row) const { return row.GetName(0); }

private:
    Rows& Editable() { return const_cast<Rows&>(All()); }
};

template <class Row>
template <class Test>
std::vector<int> RowTable<Row>::AvailableIds(Test test) const {
    std::vector<int> ids;
    for (int id = 0; const auto& row : All()) {
        if (row->isAvailable && test(*row)) {
            ids.push_back(id);
        }
        ++id;
    }
    return ids;
}

}  // namespace snug
