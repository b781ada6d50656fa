/*
 * Checks a holder's JSON text in two stages, and the first fault ends the run, since Refuse
 * throws. The raw JSON is tried first, row by row and member by member, because reading it into
 * records hides bad members. The tables are then built from it, and their typed rows are checked
 * for enumeration numbers, text counts, rows known by number and achievement targets. The second
 * stage relies on the first, as a typed row no longer shows which fields were written and which
 * were left at their defaults.
 */
#include "game/tables/configuration_check.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/tables/data_holder.h"
#include "game/tables/known_rows.h"
#include "platform/core/enum.h"
#include "platform/core/resources.h"

namespace snug {
namespace {

// A negative row or an empty field is left out of the place named: table GameConfigurationHolder,
// row -1 and field Version give "GameConfigurationHolder field Version".
[[noreturn]] void Refuse(std::string_view table, int row, std::string_view field,
                         std::string_view problem) {
    std::string where(table);
    where += row >= 0 ? fmt::format(" row {}", row) : "";
    where += field.empty() ? "" : fmt::format(" field {}", field);
    throw ContentError(where, problem);
}

// The game takes what it can of a record and leaves the rest at its defaults, so a member of the
// wrong kind, or a misspelt one, would pass unseen: each is tried on a record of its own.
template <class Record>
void CheckMembers(const Json& written, std::string_view table, int row) {
    if (!written.IsObject()) {
        Refuse(table, row, "", "is not a JSON object");
    }
    const Record blank;
    const std::vector<Field> fields = blank.Fields();
    for (const auto& [name, value] : written.AsObject()) {
        if (std::ranges::find(fields, std::string_view(name), &Field::name) == fields.end()) {
            Refuse(table, row, name, "is not a field of the game's");
        }
        // A fresh record for each member ties a failure to that member's name; reading the whole
        // object at once would not tell which one failed.
        Record probe;
        if (!probe.ReadJson(Json::Object({{name, value}}))) {
            Refuse(table, row, name, fmt::format("cannot hold {}", value.Dump().substr(0, 40)));
        }
    }
}

template <class Row>
void CheckRows(const GameConfigurationHolder& holder, std::string_view table) {
    const std::string text = holder.GetAttribute(table);
    // GetAttribute gives an empty text both for a name that the holder lacks and for a table whose
    // text is empty.
    if (text.empty()) {
        Refuse(table, -1, "", "is missing");
    }
    std::string problem = "is not a JSON array";
    const std::optional<Json> rows = Json::Parse(text, &problem);
    if (!rows || !rows->IsArray()) {
        Refuse(table, -1, "", problem);
    }
    if (rows->Size() == 0) {
        Refuse(table, -1, "", "is empty");
    }
    // Ids are positions in the array, so exactly 10000 rows still pass, with ids 0 to 9999.
    if (rows->Size() > kMostTableRows) {
        Refuse(table, -1, "", fmt::format("has more than {} rows", kMostTableRows));
    }
    for (int id = 0; const Json& row : rows->AsArray()) {
        CheckMembers<Row>(row, table, id++);
    }
}

// The game reads an enumeration as a bare number, which may name no member.
template <NamedEnum... E>
std::string_view UnnamedField(std::pair<const char*, E>... fields) {
    // The fold runs left to right and keeps the first bad field: with a valid itemType, then a bad
    // rareType and a bad toyType, it gives "rareType", since the toyType step finds the result
    // already filled. An empty result means that every number has a name.
    std::string_view unnamed;
    ((unnamed = unnamed.empty() && std::ranges::count(EnumValues<E>(), fields.second) == 0
                    ? fields.first
                    : unnamed),
     ...);
    return unnamed;
}

std::string_view UnnamedField(const Item& row) {
    return UnnamedField(std::pair{"itemType", row.itemType}, std::pair{"rareType", row.rareType},
                        std::pair{"toyType", row.toyType});
}
std::string_view UnnamedField(const Pet& row) {
    return UnnamedField(std::pair{"rareType", row.rareType}, std::pair{"petType", row.petType});
}
std::string_view UnnamedField(const Achivement& row) {
    return UnnamedField(
        std::pair{"achivementType", row.achivementType}, std::pair{"actionType", row.actionType},
        std::pair{"animalType", row.animalType}, std::pair{"hardType", row.hardType});
}
// Row types without an overload of their own, here Dialog and Quest, land on this one through
// their base class and pass. A row type that gains an enumeration needs its own overload, or its
// numbers go unchecked.
std::string_view UnnamedField(const BaseModel&) {
    return {};
}

template <class Row>
void CheckRowValues(const RowTable<Row>& table, int languages) {
    for (int id = 0; id < table.GetDataCount(); ++id) {
        const Row& row = *table.Find(id);
        if (const std::string_view field = UnnamedField(row); !field.empty()) {
            Refuse(table.TypeName(), id, field, "is the number of no member");
        }
        const auto count = std::ssize(row.languageItem);
        // The counts must be equal: a surplus text is refused just as a lacking one is.
        if (count != languages) {
            Refuse(table.TypeName(), id, "languageItem",
                   fmt::format("has {} texts for {} languages", count, languages));
        }
    }
}

template <class Row>
void CheckKnown(const RowTable<Row>& table, int id, std::string_view use) {
    const std::shared_ptr<Row> row = table.Find(id);
    if (!row) {
        Refuse(table.TypeName(), id, "", fmt::format("is missing, and the game needs {}", use));
    }
    // Row types without an isAvailable member skip this at compile time; for them it is enough
    // that the row exists.
    if constexpr (requires { row->isAvailable; }) {
        if (!row->isAvailable) {
            Refuse(table.TypeName(), id, "isAvailable",
                   fmt::format("is false, and the game needs {}", use));
        }
    }
}

void CheckAchivementTargets(const DataHolder& tables) {
    const AchivementData& achivements = *tables.achivements;
    for (int id = 0; id < achivements.GetDataCount(); ++id) {
        const Achivement& row = *achivements.Find(id);
        using enum AchivementType;
        const AchivementType type = row.achivementType;
        const bool isItem = type == Use_Item || type == Eat || type == Drink;
        const bool isMinigame = type == Minigame_Level || type == Play_MiniGame;
        // The type decides which table itemId points into: the items for Use_Item, Eat and Drink,
        // the quests for Minigame_Level and Play_MiniGame. For other types it is not looked up.
        if ((isItem && !tables.items->Find(row.itemId)) ||
            (isMinigame && !tables.quests->Find(row.itemId))) {
            Refuse(
                achivements.TypeName(), id, "itemId",
                fmt::format("{} is no row of {}", row.itemId, isItem ? "ItemData" : "QuestData"));
        }
    }
}

}  // namespace

void CheckConfiguration(std::string_view holderText) {
    const std::optional<Json> written = Json::Parse(holderText);
    if (!written) {
        Refuse("GameConfigurationHolder", -1, "", "is not JSON");
    }
    CheckMembers<GameConfigurationHolder>(*written, "GameConfigurationHolder", -1);
    GameConfigurationHolder holder;
    // The result needs no test, as each member has just been read successfully on its own.
    holder.ReadJson(*written);

    CheckRows<Item>(holder, ItemData::kTypeName);
    CheckRows<Pet>(holder, PetData::kTypeName);
    CheckRows<Dialog>(holder, DialogData::kTypeName);
    CheckRows<Quest>(holder, QuestData::kTypeName);
    CheckRows<Achivement>(holder, AchivementData::kTypeName);
    // Loaded apart and before the others, so that a fault in it is reported under its own name and
    // not the holder's.
    LanguageData languages;
    languages.holder = std::make_shared<GameConfigurationHolder>(holder);
    try {
        languages.LoadData();
    } catch (const std::exception& error) {
        Refuse(LanguageData::kTypeName, -1, "", error.what());
    }
    DataHolder tables;
    try {
        tables.Build(holder);
    } catch (const std::exception& error) {
        Refuse("GameConfigurationHolder", -1, "", error.what());
    }

    if (languages.GetLanguageCode(0) != "en") {
        Refuse(LanguageData::kTypeName, 0, "", "is not English, the source of every text");
    }
    const int languageCount = languages.GetDataCount();
    CheckRowValues(*tables.items, languageCount);
    CheckRowValues(*tables.pets, languageCount);
    CheckRowValues(*tables.dialogs, languageCount);
    CheckRowValues(*tables.quests, languageCount);
    CheckRowValues(*tables.achivements, languageCount);

    for (const int id : KnownRows::kStartItems) {
        CheckKnown(*tables.items, id, "it in a new player's house");
    }
    CheckKnown(*tables.items, KnownRows::kStartMedicineBox, "it in a new player's house");
    CheckKnown(*tables.pets, KnownRows::kStartPet, "it as a new player's pet");
    // Both ends are included: dialogs 165 to 185, which makes 21 rows.
    for (int id = KnownRows::kFirstTip; id <= KnownRows::kLastTip; ++id) {
        CheckKnown(*tables.dialogs, id, "it as a loading tip");
    }
    CheckAchivementTargets(tables);
}

}  // namespace snug
