/*
 * Converts between a folder of tables, written as one JSON row to a line, and a
 * GameConfigurationHolder. Packing reads the publication stamp, then the languages, then the other
 * tables, because the languages decide how many text slots a row has and which codes it may use.
 * Writing back walks the same row files and replaces the texts of rows that the holder knows. Both
 * directions share one line walker, which checks ids and adds the file and line to any error.
 */
#include "game/tables/table_sources.h"

#include <fmt/core.h>

#include <set>

#include "game/tables/configuration_check.h"
#include "game/tables/data_holder.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/io/files.h"

namespace snug {
namespace {

namespace fs = std::filesystem;

// Far above any real table; it keeps a mistyped id from making millions of empty rows.
constexpr int kHighestId = kMostTableRows - 1;
constexpr const char* kLanguagesFile = "languages.jsonl";
constexpr const char* kPublicationFile = "publication.json";

// The members of one written row. Each is taken once, and what is left over is a mistake.
class RowSource {
public:
    explicit RowSource(Json row) : _rest(std::move(row)) {}

    // Also serves for members whose value is of no interest: taking "id" and dropping the result
    // keeps ExpectEnd from reporting it as unknown.
    Json Take(std::string_view name) {
        Json value = _rest[name];
        _rest.Erase(name);
        return value;
    }

    template <class T>
    void Take(std::string_view name, T& field) {
        // An absent or null member leaves the field as it was, so whatever the caller put there
        // before is the default.
        if (const Json value = Take(name); !value.IsNull()) {
            try {
                Read(value, field);
            } catch (const std::exception& error) {
                // The walker adds the file and line further out, so the member's name is all that
                // has to be added here.
                throw std::runtime_error(fmt::format("\"{}\": {}", name, error.what()));
            }
        }
    }

    void ExpectEnd() const {
        // Must come after the last Take, since a member not yet taken counts as unknown. It names
        // the first one left over.
        if (_rest.Size() > 0) {
            throw std::runtime_error(
                fmt::format("unknown field \"{}\"", _rest.AsObject()[0].first));
        }
    }

private:
    static void Read(const Json& value, bool& field) { field = value.AsBool(); }
    static void Read(const Json& value, int& field) { field = value.AsInt(); }
    static void Read(const Json& value, float& field) { field = value.AsFloat(); }
    static void Read(const Json& value, std::string& field) { field = value.AsString(); }

    template <NamedEnum E>
    static void Read(const Json& value, E& field) {
        const std::optional<E> member = ParseEnum<E>(value.AsString());
        if (!member) {
            throw std::runtime_error(fmt::format("unknown name {}", value.Dump()));
        }
        field = *member;
    }

    static void Read(const Json& value, PetStat& block) {
        // Stats that the object doesn't name keep their values. An amount of 5 is stored as 5 with
        // the Normal modifier, while {"times": 2} is stored as 2 with Multipler.
        for (const auto& [name, amount] : value.AsObject()) {
            StatValueType type{};
            // The key is read as a JSON string through the enum overload, so a misspelt stat is
            // refused like any other unknown name.
            Read(name, type);
            Stat& stat = block.GetStat(type);
            stat.value = (amount.IsObject() ? amount["times"] : amount).AsFloat();
            stat.statValueModifier =
                amount.IsObject() ? StatValueModifier::Multipler : StatValueModifier::Normal;
        }
    }

    Json _rest;
};

void TakeFields(RowSource& source, int id, Item& row) {
    row.iD = id;
    // A new Item has consume set to true, but a written row that leaves it out means false. This
    // has to precede the Take below, which lets a written value win.
    row.consume = false;
    source.Take("iconUrl", row.iconUrl);
    source.Take("prefabName", row.prefabName);
    source.Take("itemType", row.itemType);
    source.Take("rareType", row.rareType);
    source.Take("toyType", row.toyType);
    source.Take("consume", row.consume);
    source.Take("isAvailable", row.isAvailable);
    source.Take("addStat", row.addStat);
    source.Take("value", row.value);
}

void TakeFields(RowSource& source, int id, Pet& row) {
    row.realId = id;
    source.Take("iconUrl", row.iconUrl);
    source.Take("rareType", row.rareType);
    source.Take("petType", row.petType);
    source.Take("prefabName", row.prefabName);
    source.Take("isAvailable", row.isAvailable);
    source.Take("accessoryNumber", row.accessoryNumber);
    source.Take("speed", row.speed);
    source.Take("addStats", row.addStats);
}

// Beyond its id a dialog holds just texts, which TakeTexts reads for all row types alike.
void TakeFields(RowSource& /*source*/, int id, Dialog& row) {
    row.iD = id;
}

void TakeFields(RowSource& source, int /*id*/, Quest& row) {
    source.Take("iconUrl", row.iconUrl);
    source.Take("isLevelUp", row.isLevelUp);
}

void TakeFields(RowSource& source, int /*id*/, Achivement& row) {
    source.Take("iconUrl", row.iconUrl);
    source.Take("achivementType", row.achivementType);
    source.Take("actionType", row.actionType);
    source.Take("animalType", row.animalType);
    source.Take("itemId", row.itemId);
    source.Take("hardType", row.hardType);
    source.Take("isAvailable", row.isAvailable);
}

// Pairs each member name with the field it stands for. Reading and writing both loop over this
// list, so a new kind of text is added here once.
constexpr std::pair<const char*, std::string LanguageItem::*> kTextFields[] = {
    {"name", &LanguageItem::Name}, {"description", &LanguageItem::Description}};

void TakeTexts(RowSource& source, const LanguageData& languages, LocalizedRow& row) {
    for (const auto& [name, text] : kTextFields) {
        const Json texts = source.Take(name);
        // A row without this member gets an empty object, and so empty texts. Wrapping the codes
        // in a RowSource of their own lets ExpectEnd refuse a code that is not among the offered
        // languages.
        RowSource byCode(texts.IsNull() ? Json::Object() : Json(texts.AsObject()));
        for (int slot = 0; slot < languages.GetDataCount(); ++slot) {
            // The row must already have a slot for every language, as there is no bounds check
            // here; PackRows sees to that before it calls.
            byCode.Take(languages.GetLanguageCode(slot), row.languageItem[slot].*text);
        }
        byCode.ExpectEnd();
    }
}

// Has `visit` look at, and perhaps change, each row of a file. Gives the file's text after that.
std::string VisitRows(const fs::path& file, const std::function<void(int id, Json& row)>& visit) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        throw ContentError(file.string(), "cannot be read");
    }
    std::string rewritten;
    std::set<int> ids;
    int number = 0;
    for (const std::string_view line : Split(*text, '\n')) {
        // Newlines go between lines and not after the last, so rewriting adds none at the end. The
        // same step makes number count from 1, blank and comment lines included, as the error
        // message needs.
        rewritten += number++ > 0 ? "\n" : "";
        if (Trim(line).empty() || Trim(line).starts_with("//")) {
            rewritten += line;
            continue;
        }
        try {
            std::string problem;
            const std::optional<Json> written = Json::Parse(line, &problem);
            if (!written) {
                throw std::runtime_error(problem);
            }
            // An id that is missing or not an integer becomes -1, which the range check below
            // refuses.
            const int id = (*written)["id"].IsInt() ? (*written)["id"].AsInt() : -1;
            if (id < 0 || id > kHighestId) {
                throw std::runtime_error(fmt::format("needs an id from 0 to {}", kHighestId));
            }
            // Ids may come in any order, but a repeated one would silently replace the earlier row
            // when packing.
            if (!ids.insert(id).second) {
                throw std::runtime_error(fmt::format("duplicate id {}", id));
            }
            Json row = *written;
            visit(id, row);
            // A row that the visitor left alone keeps its line exactly as typed, spacing included.
            // Only a changed row is written anew from its JSON.
            rewritten += row == *written ? std::string(line) : row.Dump();
        } catch (const std::exception& error) {
            // Parsing, the id checks and the visitor all end up here, so a visitor can throw a
            // plain runtime_error without knowing where it is.
            throw ContentError(fmt::format("{}:{}", file.string(), number), error.what());
        }
    }
    return rewritten;
}

void PackLanguages(const fs::path& file, LanguageData& table) {
    const auto& codes = DataHolder::LanguageCode;
    // A new LanguageData already lists language 0. Left in, it would make the count 1 and the
    // first row's id of 0 would be refused.
    table.languageIDs.clear();
    VisitRows(file, [&](int id, const Json& row) {
        RowSource source(row);
        source.Take("id");
        const auto known = std::ranges::find(codes, source.Take("code").AsString());
        source.ExpectEnd();
        // The count before adding is the next free slot, so ids must run 0, 1, 2 down the file.
        // Slots in all other rows depend on this order.
        if (known == codes.end() || id != table.GetDataCount()) {
            throw std::runtime_error("needs a known code, and the next id in order");
        }
        // What is stored is the code's place in the master list, not the row's id, which is merely
        // its slot.
        table.AddLanguage(static_cast<int>(known - codes.begin()));
    });
    table.SaveData();
}

template <class Row>
void PackRows(const fs::path& file, const LanguageData& languages,
              std::vector<std::shared_ptr<Row>>& rows) {
    Row blank;
    // Replaces the placeholder name from the row's constructor, so a row without a written name
    // has an empty one.
    blank.languageItem.assign(languages.GetDataCount(), {});
    Row gap = blank;
    if constexpr (requires { gap.isAvailable; }) {
        // Fills positions that no line claims. With ids 0 and 3 alone the table gets four rows,
        // and 1 and 2 are marked unavailable where the row type has such a field.
        gap.isAvailable = false;
    }
    VisitRows(file, [&](int id, const Json& written) {
        while (std::ssize(rows) <= id) {
            rows.push_back(std::make_shared<Row>(gap));
        }
        // Starts from blank and not from the gap already there, so that an isAvailable left
        // unwritten keeps the type's default of true.
        Row& row = *rows[id] = blank;
        RowSource source(written);
        source.Take("id");
        TakeFields(source, id, row);
        TakeTexts(source, languages, row);
        source.ExpectEnd();
    });
}

// Calls `visit` with the file, the table and the rows of each table but the languages.
void ForEachTable(DataHolder& tables, const fs::path& folder, auto visit) {
    // The tables and their rows differ in type, so visit has to be a generic lambda.
    visit(folder / "items.jsonl", *tables.items, tables.items->items);
    visit(folder / "pets.jsonl", *tables.pets, tables.pets->pets);
    visit(folder / "dialogs.jsonl", *tables.dialogs, tables.dialogs->dialogs);
    visit(folder / "quests.jsonl", *tables.quests, tables.quests->quests);
    visit(folder / "achivements.jsonl", *tables.achivements, tables.achivements->achivements);
}

void PutTexts(const LocalizedRow& row, const LanguageData& languages, Json& written) {
    // A row's slot count can differ from the number of languages, so only slots that both have are
    // written.
    const int slots = std::min<int>(languages.GetDataCount(), std::ssize(row.languageItem));
    for (const auto& [name, text] : kTextFields) {
        // Stays null until a text is set. A row whose texts are all empty thus loses the member
        // instead of getting an empty object.
        Json byCode;
        for (int slot = 0; slot < slots; ++slot) {
            if (const std::string& value = row.languageItem[slot].*text; !value.empty()) {
                byCode.Set(languages.GetLanguageCode(slot), value);
            }
        }
        written.Erase(name);
        if (!byCode.IsNull()) {
            written.Set(name, byCode);
        }
    }
}

}  // namespace

GameConfigurationHolder PackTables(const fs::path& folder) {
    GameConfigurationHolder stamp;
    const fs::path stampFile = folder / kPublicationFile;
    // A missing stamp file reads as an empty object and is no error; text that is not an object
    // is.
    if (!stamp.ReadJsonText(ReadFile(stampFile).value_or("{}"))) {
        throw ContentError(stampFile.string(), "is not a JSON object");
    }
    DataHolder tables;
    tables.Build(std::move(stamp));
    PackLanguages(folder / kLanguagesFile, *tables.languages);
    ForEachTable(tables, folder, [&](const fs::path& file, auto& table, auto& rows) {
        PackRows(file, *tables.languages, rows);
        table.SaveData();
    });
    return *tables.gameConfigurations;
}

void WriteTextsToTables(const GameConfigurationHolder& holder, const fs::path& folder) {
    DataHolder tables;
    tables.Build(holder);
    const LanguageData& languages = *tables.languages;
    std::string languageRows;
    for (int slot = 0; slot < languages.GetDataCount(); ++slot) {
        const Json row = Json::Object({{"id", slot}, {"code", languages.GetLanguageCode(slot)}});
        // Ids are the slots counted from 0, which is the order that PackLanguages insists on.
        languageRows += row.Dump() + "\n";
    }
    WriteWholeFile(folder / kLanguagesFile, languageRows);
    ForEachTable(tables, folder, [&](const fs::path& file, auto& table, auto& /*rows*/) {
        const auto update = [&](int id, Json& written) {
            // A line whose id has no row in the holder passes through unchanged.
            if (const auto row = table.Find(id)) {
                PutTexts(*row, languages, written);
            }
        };
        // VisitRows has read and checked the whole file before the write begins, so a faulty line
        // throws while this file is still untouched.
        WriteWholeFile(file, VisitRows(file, update));
    });
    const Json stamp = Json::Object({{"Incremental", holder.Incremental},
                                     {"Version", holder.Version},
                                     {"DateTimeStamp", holder.DateTimeStamp}});
    WriteWholeFile(folder / kPublicationFile, stamp.Dump() + "\n");
}

}  // namespace snug
