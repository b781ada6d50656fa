/*
 * Breaks the shipped tables in one way at a time and checks that CheckConfiguration throws a
 * ContentError which names the place. The fixture keeps the tables as JSON arrays, an edit changes
 * them, and Text turns them back into the nested text that the check reads. Each case starts again
 * from the unbroken holder.
 */
#include "game/tables/configuration_check.h"

#include <functional>

#include "game/tables/game_configuration_holder.h"
#include "platform/core/resources.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::HasSubstr;

// The shipped holder, with its tables as JSON rather than text, to be broken one way at a time.
class ConfigurationCheckTest : public RuntimeTest {
protected:
    // Each table arrives as a string that itself holds JSON. Those that parse to an array are
    // unpacked, and other values, such as the number Incremental, are kept as they came.
    ConfigurationCheckTest() {
        const Json shipped = Json::Parse(GameConfigurationHolder::Shipped()->ToJson()).value();
        for (const auto& [name, value] : shipped.AsObject()) {
            const std::optional<Json> table = Json::Parse(value.IsString() ? value.AsString() : "");
            holder.Set(name, table && table->IsArray() ? *table : value);
        }
    }

    // The holder as the game would download it.
    std::string Text() const {
        // Works on a copy, so the holder keeps its arrays. Only arrays are packed into strings, so
        // an edit that sets a number or a ready string reaches the check unchanged.
        Json written = holder;
        for (auto& [name, value] : written.AsObject()) {
            value = value.IsArray() ? Json(value.Dump()) : value;
        }
        return written.Dump();
    }

public:
    // Public, because the edits reach these members through a reference to the fixture class,
    // which a derived test class may not do with protected ones.
    Json::Array& Rows(const char* table) { return holder.Find(table)->AsArray(); }
    // A row's id is its position in the table.
    Json& Row(const char* table, int id) { return Rows(table).at(id); }

    Json holder;
};

// Also shows that unpacking and packing add no fault of their own, which the cases below rely on.
TEST_F(ConfigurationCheckTest, TheShippedTablesPass) {
    EXPECT_NO_THROW(CheckConfiguration(Text()));
}

TEST_F(ConfigurationCheckTest, EachFaultIsNamedByTableRowAndField) {
    using Edit = std::function<void(ConfigurationCheckTest&)>;
    // Keeps the first rows: a cut to 17 leaves rows 0 to 16, so row 17 is the first one missing.
    const auto cut = [](const char* table, int rows) {
        return [=](ConfigurationCheckTest& test) { test.Rows(table).resize(rows); };
    };
    const auto set = [](const char* table, int id, const char* field, Json value) {
        return [=](ConfigurationCheckTest& test) { test.Row(table, id).Set(field, value); };
    };
    // Each edit goes with a part of the message that it must cause. Items 17, 41 and 64, which
    // must exist or be available here, are also in the start kit that the player tests expect.
    std::vector<std::pair<Edit, std::string>> cases = {
        {[](auto& test) { test.holder.Set("ItemData", 5); }, "ItemData: is not a JSON array"},
        {[](auto& test) { test.holder.Set("Shop", "[]"); },
         "GameConfigurationHolder field Shop: is not a field"},
        {set("ItemData", 41, "itemType", "Food"), "ItemData row 41 field itemType: cannot hold"},
        {set("PetData", 0, "speed", "fast"), "PetData row 0 field speed: cannot hold"},
        {set("ItemData", 2, "colour", 3), "ItemData row 2 field colour: is not a field"},
        {[](auto& test) { test.Row("DialogData", 3) = Json(7); },
         "DialogData row 3: is not a JSON object"},
        {set("PetData", 1, "addStats", Json::Parse(R"({"stats":[]})").value()),
         "PetData row 1: is incomplete"},
        {set("ItemData", 3, "languageItem", Json::Parse(R"([{"Name":"Bowl"}])").value()),
         "ItemData row 3 field languageItem: has 1 texts for 11 languages"},
        {cut("ItemData", 17), "ItemData row 17: is missing"},
        {set("ItemData", 41, "isAvailable", false), "ItemData row 41 field isAvailable: is false"},
        {set("ItemData", 64, "isAvailable", false), "ItemData row 64 field isAvailable"},
        {cut("DialogData", 170), "DialogData row 170: is missing"},
        {set("PetData", 0, "isAvailable", false), "PetData row 0 field isAvailable"},
        {[](auto& test) {
             // The achievement's type decides which table itemId points into: type 2 is looked up
             // in ItemData and type 9 in QuestData. Both fields are therefore set together.
             test.Row("AchivementData", 0).Set("achivementType", 2);
             test.Row("AchivementData", 0).Set("itemId", 4000);
         },
         "AchivementData row 0 field itemId: 4000 is no row of ItemData"},
        {[](auto& test) {
             test.Row("AchivementData", 1).Set("achivementType", 9);
             test.Row("AchivementData", 1).Set("itemId", 6);
         },
         "AchivementData row 1 field itemId: 6 is no row of QuestData"},
        {[](auto& test) { test.holder.Set("LanguageData", "39\n12"); },
         "LanguageData row 0: is not English"},
        {[](auto& test) { test.holder.Set("LanguageData", "12\n46"); },
         "LanguageData: \"46\" is not the number of a language"},
        {set("AchivementData", 2, "achivementType", 99),
         "AchivementData row 2 field achivementType"},
    };
    for (const char* table : {"ItemData", "PetData", "DialogData", "QuestData", "AchivementData"}) {
        const std::string name = table;
        cases.emplace_back([=](auto& test) { test.holder.Erase(table); }, name + ": is missing");
        cases.emplace_back([=](auto& test) { test.holder.Set(table, "{}"); },
                           name + ": is not a JSON array");
        // For text that does not parse, only the table's name is expected, not the wording after
        // it.
        cases.emplace_back([=](auto& test) { test.holder.Set(table, "[{"); }, name + ": ");
        cases.emplace_back(cut(table, 0), name + ": is empty");
        // One row over the limit, all copies of row 0, so that the number of rows is the only
        // fault.
        cases.emplace_back(
            [=](auto& test) { test.Rows(table).resize(kMostTableRows + 1, test.Row(table, 0)); },
            name + ": has more than 10000 rows");
    }
    // Restored before each edit, or an earlier fault could be reported in place of the expected
    // one.
    const Json good = holder;
    for (const auto& [edit, expected] : cases) {
        holder = good;
        edit(*this);
        try {
            CheckConfiguration(Text());
            ADD_FAILURE() << "passed: " << expected;
        } catch (const ContentError& error) {
            // Only ContentError is caught: an exception of another type escapes and fails the
            // test.
            EXPECT_THAT(error.what(), HasSubstr(expected));
        }
    }
    // A reply that is not JSON at all, such as a web page, has to end in the same kind of error.
    EXPECT_THROW(CheckConfiguration("<html>"), ContentError);
    EXPECT_THROW(CheckConfiguration(""), ContentError);
}

}  // namespace
}  // namespace snug
