/*
 * Finds and lists table rows by position, category or search text, and loads and saves the offered
 * languages. Filtered lookups first collect the matches in table order and then index into them,
 * so a selection number means something only together with the filter or key that produced it.
 * LanguageData holds numbers that point into DataHolder's master lists, and a language's index
 * there is also its slot in every row.
 */
#include "game/tables/tables.h"

#include <fmt/format.h>

#include "game/tables/data_holder.h"
#include "model/util/array_helper.h"
#include "model/util/text.h"
#include "platform/core/text.h"

namespace snug {
namespace {

std::string Numbered(int position, const std::string& name) {
    return fmt::format("{} : {}", position, name);
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        // Only A to Z change. Other bytes pass through, so accented letters still have to match in
        // case.
        letter = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return lower;
}

}  // namespace

std::vector<int> ItemData::GetItemOrders(ItemType category) const {
    std::vector<int> positions;
    for (int position = 0; position < GetDataCount(); ++position) {
        if (category == ItemType::All || items[position]->itemType == category) {
            positions.push_back(position);
        }
    }
    return positions;
}

int ItemData::GetItemPosition(int id, ItemType category) const {
    const std::vector<int> positions = GetItemOrders(category);
    // For matches at positions 2 and 5, an id of 1 gives 2, 2 gives 5, and 0 or 3 gives -1.
    return id >= 1 && id <= std::ssize(positions) ? positions[id - 1] : -1;
}

std::shared_ptr<Item> ItemData::GetItem(int id, ItemType category) const {
    // The id here counts from 0, so one is added for GetItemPosition. Its -1 then makes Find come
    // back with none.
    return Find(GetItemPosition(id + 1, category));
}

int ItemData::GetItemOrder(int id, ItemType category) const {
    // Turns -1 into 0, so the result can't tell a missing row from the table's first;
    // GetItemPosition can.
    return std::max(0, GetItemPosition(id + 1, category));
}

Texts ItemData::GetNameListFilter(ItemType category) const {
    Texts names;
    for (const int position : GetItemOrders(category)) {
        const Item& row = *items[position];
        // The number shown is the position in the whole table, even though the list is filtered.
        names.push_back(
            Numbered(position, row.prefabName.empty() ? row.GetName(0) : row.prefabName));
    }
    return names;
}

Texts ItemData::GetNameListOfKind(ItemType itemType) const {
    Texts names;
    for (const int position : GetItemOrders(itemType)) {
        names.push_back(Numbered(position, items[position]->GetName(0)));
    }
    return names;
}

Texts ItemData::GetDescriptionListFilter(ItemType category, int /*language*/) const {
    Texts positions;
    for (const int position : GetItemOrders(category)) {
        positions.push_back(std::to_string(position));
    }
    return positions;
}

void ItemData::CopyRow(const Item& from, Item& to) const {
    to.iconUrl = from.iconUrl;
    to.prefabName = from.prefabName;
    to.itemType = from.itemType;
    to.isAvailable = from.isAvailable;
    to.consume = from.consume;
}

int ItemNameSorter::Compare(int x, int y) {
    const std::shared_ptr<ItemData> table = DataHolder::Items();
    // Names that differ only in the case of A to Z compare as equal and give 0.
    return LowerCase(table->GetName(x)).compare(LowerCase(table->GetName(y)));
}

std::map<int, std::string> DialogData::GetSearchList(std::string_view key) const {
    const std::string wanted = LowerCase(key);
    // Keyed by position, so the name list and the row list built from it run in the same order,
    // and one selection fits both.
    std::map<int, std::string> matches;
    for (int position = 0; position < GetDataCount(); ++position) {
        const std::string& name = dialogs[position]->GetName(0);
        // Trimming and lower case serve the comparison alone; the match is listed as written.
        if (LowerCase(Trim(name)).find(wanted) != std::string::npos) {
            matches[position] = Numbered(position, name);
        }
    }
    return matches;
}

Texts DialogData::GetNameListSearch(std::string_view key) const {
    Texts names;
    for (const auto& match : GetSearchList(key)) {
        names.push_back(match.second);
    }
    return names;
}

DialogData::Rows DialogData::GetSearchDialogs(std::string_view searchKey) const {
    Rows rows;
    for (const auto& match : GetSearchList(searchKey)) {
        // Shares the row with the table, so changing a found row changes the table's.
        rows.push_back(dialogs[match.first]);
    }
    return rows;
}

std::shared_ptr<Dialog> DialogData::GetDialog(int selection, const Rows& searchDialogs) {
    return static_cast<size_t>(selection) < searchDialogs.size() ? searchDialogs[selection]
                                                                 : nullptr;
}

std::shared_ptr<Dialog> DialogData::GetDialog(int selection, std::string_view key) const {
    // Searches afresh on each call, so a selection made before the names changed may point at
    // another row.
    return GetDialog(selection, GetSearchDialogs(key));
}

void LanguageData::LoadData() {
    const std::string text = LoadFile(kTypeName);
    if (text.empty()) {
        // With nothing saved, the list is the same as that of a new table.
        languageIDs = {0};
        return;
    }
    std::vector<int> ids;
    for (const std::string_view line : Split(text, '\n')) {
        const std::optional<int> id = ParseInt(line);
        // The cast turns a negative number into a huge one, so the upper bound refuses it as well.
        if (!id || static_cast<size_t>(*id) >= DataHolder::LanguageName.size()) {
            throw std::runtime_error(fmt::format("\"{}\" is not the number of a language", line));
        }
        ids.push_back(*id);
    }
    // Replaced only once every line has passed, so a throw leaves the former list in place.
    languageIDs = std::move(ids);
}

void LanguageData::SaveData() {
    // Newlines only separate the numbers, because LoadData refuses a line that holds none.
    SaveFile(kTypeName, fmt::format("{}", fmt::join(languageIDs, "\n")));
}

std::string LanguageData::GetName(int index) const {
    // With languageIDs of 0 and 4, index 1 gives the master list's entry 4. An index out of range
    // throws.
    return std::string(DataHolder::LanguageName.at(languageIDs.at(index)));
}

std::string LanguageData::GetLanguageCode(int index) const {
    return std::string(DataHolder::LanguageCode.at(languageIDs.at(index)));
}

Texts LanguageData::GetNameList(bool showIDs) const {
    Texts names;
    for (int index = 0; index < GetDataCount(); ++index) {
        names.push_back(showIDs ? fmt::format("{}: {}", index, GetName(index)) : GetName(index));
    }
    return names;
}

void LanguageData::RemoveData(int index) {
    // Later languages move down one slot. Rows are not touched here, so each needs RemoveLanguage
    // with the same index to stay in step.
    languageIDs = ArrayHelper::Remove(index, languageIDs);
}

}  // namespace snug
