/*
 * Turns each table's JSON text into shared rows and back, and gives editing tools their lists and
 * changes. LoadData and SaveData reach the text through the holder, under the name that TypeName
 * gives. Edits touch only the rows in memory until SaveData writes them to the holder.
 */
#include "game/tables/base_data.h"

#include <fmt/core.h>

#include "game/tables/rows.h"
#include "model/util/array_helper.h"

namespace snug {
namespace {

// Whoever reads a row counts on its stat block having every entry in its place.
template <class Row>
bool IsWhole(const Row& row) {
    // Decided at compile time, since the other row types need not have a stat block at all.
    if constexpr (std::is_same_v<Row, Item>) {
        return row.addStat.stats.size() >= EnumValues<StatValueType>().size();
    } else if constexpr (std::is_same_v<Row, Pet>) {
        return row.addStats.stats.size() >= EnumValues<StatValueType>().size();
    } else {
        return true;
    }
}

}  // namespace

int BaseData::CheckForIndex(int index, int check) {
    if (check == index) {
        return 0;
    }
    // Entries after the removed one move down by one. With entry 2 removed, selection 5 becomes 4,
    // 1 stays 1, and 2 itself falls back to 0.
    return index < check ? check - 1 : check;
}

void BaseData::SaveFile(std::string_view fileName, std::string text) {
    GameConfigurationHolder::Written(holder).SaveAttribute(fileName, std::move(text));
}

template <class Row>
void RowTable<Row>::LoadData() {
    const std::string text = LoadFile(TypeName());
    // Empty text gives an empty table, not an error.
    Rows rows = text.empty() ? Rows() : JsonHelper::getJsonArray<std::shared_ptr<Row>>(text);
    for (size_t id = 0; id < rows.size(); ++id) {
        if (!rows[id] || !IsWhole(*rows[id])) {
            throw std::runtime_error(fmt::format("{} row {}: is incomplete", TypeName(), id));
        }
    }
    // The table is replaced only after every row has passed, so a throw above leaves the old rows
    // in place.
    Editable() = std::move(rows);
}

template <class Row>
void RowTable<Row>::SaveData() {
    JsonWriter writer;
    writer.BeginArray();
    for (const auto& row : All()) {
        writer.Raw(row->ToJson());
    }
    writer.EndArray();
    SaveFile(TypeName(), writer.Take());
}

template <class Row>
std::string RowTable<Row>::GetName(int index) const {
    return fmt::format("{} : {}", index, All().at(index)->GetDescription(0));
}

template <class Row>
Texts RowTable<Row>::GetNameList(bool showIDs) const {
    Texts names;
    for (const auto& row : All()) {
        // The size before the push is the row's own position, so the first row is listed as 0.
        names.push_back(showIDs ? fmt::format("{}:{}", names.size(), ListedName(*row))
                                : row->GetName(0));
    }
    return names;
}

template <class Row>
void RowTable<Row>::RemoveData(int index) {
    Editable() = ArrayHelper::Remove(index, All());
}

template <class Row>
void RowTable<Row>::Copy(int index) {
    // An empty table has nothing to copy, so Copy then just adds a blank row, whatever the index.
    const std::shared_ptr<Row> original = All().empty() ? nullptr : All().at(index);
    Row& copy = AddRow();
    if (original) {
        CopyRow(*original, copy);
    }
}

template <class Row>
void RowTable<Row>::AddLanguage() {
    for (const auto& row : All()) {
        row->AddLanguageItem();
    }
}

template <class Row>
void RowTable<Row>::RemoveLanguage(int index) {
    for (const auto& row : All()) {
        row->RemoveLanguage(index);
    }
}

template <class Row>
Row& RowTable<Row>::AddRow() {
    return *Editable().emplace_back(std::make_shared<Row>());
}

// The member templates are defined in this .cpp, so a new row type needs its own line here, or
// other sources that use its table won't link.
template class RowTable<Item>;
template class RowTable<Pet>;
template class RowTable<Dialog>;
template class RowTable<Quest>;
template class RowTable<Achivement>;

}  // namespace snug
