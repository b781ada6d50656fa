/*
 * Builds data tables from small JSONL sources, or from a holder placed among the resources, and
 * checks what lands in DataHolder. Sources are packed into a GameConfigurationHolder, which keeps
 * the tables as text, and DataHolder reads its rows from that holder, at once through Build or
 * Init or in steps through TableReading. DataHolder is one shared instance, so a test first builds
 * the state it compares against. Failed readings must leave the earlier tables in place. The last
 * tests read the game's own tables and check their icons, translations and desktop entry.
 */
#include <random>

#include "backend/engine/tarn_engine_settings.h"
#include "game/localisation/start_texts.h"
#include "game/tables/data_holder.h"
#include "game/tables/table_sources.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/gfx/drawing.h"
#include "platform/io/files.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives each test its own folder of sources, with two languages and five empty tables. A test
// rewrites just the tables it needs and then packs the folder.
class TablesTest : public RuntimeTest {
protected:
    // A row's texts are kept in slots by language id, so slot 0 is English and slot 1 Spanish in
    // the tests below.
    TablesTest() {
        Write("languages", R"({"id":0,"code":"en"})"
                           "\n"
                           R"({"id":1,"code":"es"})");
        for (const char* table : {"items", "pets", "dialogs", "quests", "achivements"}) {
            Write(table, "");
        }
    }

    void Write(const std::string& table, std::string_view rows) {
        sources.Write(table + ".jsonl", rows);
    }
    // Goes through both stages: the folder becomes a holder, and the holder becomes tables. A
    // mistake in the sources throws in the first stage, before DataHolder is touched.
    void Pack() { DataHolder::Instance().Build(PackTables(sources.Path())); }

    TempFolder sources;
};

TEST_F(TablesTest, RowsLandAtTheirIdsAndGapsAreUnavailable) {
    // The rows are out of order, a remark stands between them and some lines are indented, none of
    // which may matter.
    Write(
        "items",
        R"({"id":3,"itemType":"Food","addStat":{"Food":60,"Toy":{"times":1.5}},"name":{"en":"Bowl","es":"Cuenco"}}
        // A remark
        {"id":0,"itemType":"Service","consume":true})");
    Pack();

    EXPECT_THAT(DataHolder::Items()->AvailableIds(), ElementsAre(0, 3));
    const std::shared_ptr<Item> bowl = DataHolder::Item(3);
    EXPECT_EQ(bowl->GetName(1), "Cuenco");
    EXPECT_FALSE(bowl->consume);
    // A plain number is an amount to add, while {"times":1.5} marks the stat as a multiplier.
    EXPECT_EQ(bowl->addStat.GetValue(StatValueType::Food), 60);
    EXPECT_EQ(bowl->addStat.GetStat(StatValueType::Toy).statValueModifier,
              StatValueModifier::Multipler);
    EXPECT_EQ(DataHolder::Language(1), "Spanish");
    // Ids below zero and past the last row give an empty pointer, not an error.
    EXPECT_FALSE(DataHolder::Item(-1));
    EXPECT_FALSE(DataHolder::Item(4));
}

TEST_F(TablesTest, AMistakeNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id":0})", "duplicate id 0"},
        {R"({"id":1,"colour":1})", "unknown field \"colour\""},
        {R"({"id":1,"itemType":"Sofa"})", "unknown name \"Sofa\""},
        {R"({"id":1,"addStat":{"Luck":1}})", "unknown name \"Luck\""},
        {R"({"id":1,"name":{"fr":"Bol"}})", "unknown field \"fr\""},
        {R"({"id":1,"value":"many"})", "\"value\""},
        {R"({"value":1})", "needs an id"}};
    for (const auto& [row, problem] : cases) {
        Write("items", std::string("{\"id\":0}\n") + row);
        EXPECT_THAT([&] { Pack(); }, testing::ThrowsMessage<ContentError>(
                                         AllOf(HasSubstr("items.jsonl:2"), HasSubstr(problem))));
    }
}

TEST_F(TablesTest, TranslationsGoBackIntoTheFiles) {
    Write("pets",
          "// Dogs\n"
          R"({"id":1,"speed":52,"name":{"en":"Biscuit"}})"
          "\n");
    Pack();
    DataHolder::Languages()->AddLanguage(17);
    DataHolder::Languages()->SaveData();
    // Gives the pet rows a slot for the language just added. It has index 2, after English and
    // Spanish, and SetName(2, ...) below fills it.
    DataHolder::Pets()->AddLanguage();
    DataHolder::Pet(1)->SetName(2, "Galette");
    // Puts the edited rows back into the holder's text. Until then the new name exists only in the
    // row, and the holder written below would lack it.
    DataHolder::Pets()->SaveData();
    GameConfigurationHolder& holder =
        GameConfigurationHolder::Written(DataHolder::Instance().gameConfigurations);
    holder.SaveToFile(folder.Path() / "holder.txt");

    WriteTextsToTables(holder, sources.Path());

    // Only the French name is new: the remark, the order of the fields and the other values come
    // through unchanged.
    EXPECT_EQ(ReadFile(sources.Path() / "pets.jsonl"),
              "// Dogs\n"
              R"({"id":1,"speed":52,"name":{"en":"Biscuit","fr":"Galette"}})"
              "\n");
    // Packing the updated sources must give exactly the text saved from the holder, so no edit is
    // lost on the way back.
    EXPECT_EQ(PackTables(sources.Path()).ToJson(), ReadFile(folder.Path() / "holder.txt"));
    EXPECT_EQ(holder.GetAttribute("Incremental"), "1");
}

TEST(GameConfigurationHolder, IsTheSameOnlyWithEveryFieldTheSame) {
    GameConfigurationHolder holder;
    holder.ReadJsonText(R"({"Incremental": 3, "Version": "1.0_3", "PetData": "[]"})");
    EXPECT_TRUE(holder.IsSameAs(GameConfigurationHolder(holder)));
    // Walks the holder's own list of fields, so a field added later is covered without a change
    // here.
    for (const Field& field : holder.Fields()) {
        GameConfigurationHolder changed = holder;
        // The new value must differ from the one set above: "other" for texts, and 4 for the rest,
        // where Incremental is 3. The doubled braces are literal ones for fmt, giving for example
        // {"Incremental": 4}.
        const bool isText = field.value.type->kind == FieldKind::Text;
        ASSERT_TRUE(changed.ReadJsonText(
            fmt::format(R"({{"{}": {}}})", field.name, isText ? "\"other\"" : "4")));
        EXPECT_FALSE(changed.IsSameAs(holder)) << field.name;
    }
}

// Each login asks for it again: it is read again only once its text has changed.
TEST_F(TablesTest, TheShippedHolderFollowsItsText) {
    const auto ship = [&](int incremental) {
        GameConfigurationHolder holder;
        holder.Incremental = incremental;
        AddResource(
            fmt::format("Data/{}.txt", TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER),
            holder.ToJson());
    };
    // Covers an unchanged text, a changed one and a return to an earlier one. In the last round a
    // holder kept from the round before would still say 2.
    for (const int incremental : {1, 1, 2, 1}) {
        ship(incremental);
        const GameConfigurationHolder::Shared shipped = GameConfigurationHolder::Shipped();
        ASSERT_TRUE(shipped);
        EXPECT_EQ(shipped->Incremental, incremental);
    }
}

TEST_F(TablesTest, AHolderWithABadTableReplacesNoTable) {
    Write("items", R"({"id":0,"name":{"en":"Bowl"}})");
    Pack();
    // Each text makes Build throw, whether it is JSON cut short or JSON of the wrong shape.
    const std::pair<const char*, const char*> cases[] = {
        {"PetData", "[{"},
        {"PetData", R"([{"addStats":{"stats":[]}}])"},
        {"LanguageData", "12\n"},
        {"LanguageData", "46"}};
    for (const auto& [table, text] : cases) {
        GameConfigurationHolder holder;
        holder.SaveAttribute(table, text);
        EXPECT_ANY_THROW(DataHolder::Instance().Build(holder)) << text;
        // The old row is still there, so Build may replace tables only after all of them have been
        // read.
        EXPECT_EQ(DataHolder::Item(0)->GetName(0), "Bowl");
    }
}

// A reading that the frames split anyhow, looked at between any of its steps, shows the old tables
// whole until its last step and then the new ones whole, and ends with the tables that an `Init`
// all at once gives; a reading that a newer set of tables overtook leaves those in place.
TEST_F(TablesTest, AReadingSplitOverAnyFramesPutsInTheSameTablesAllAtOnce) {
    constexpr int kSteps = 2;
    Write("items", R"({"id":0,"name":{"en":"Bowl"}})");
    // The three holders can be told apart by their counts of items, dialogs and pets: 1, 0, 0 for
    // this one, 2, 1, 0 for the shipped one and 2, 1, 1 for the newer one.
    const GameConfigurationHolder before = PackTables(sources.Path());
    Write("items", R"({"id":0,"name":{"en":"Dish"}})"
                   "\n"
                   R"({"id":3,"name":{"en":"Ball"}})");
    Write("dialogs", R"({"id":0,"name":{"en":"Hello"}})");
    const GameConfigurationHolder shipped = PackTables(sources.Path());
    // Only this holder is placed among the resources. The newer one reaches the tables through
    // Build alone.
    AddResource(fmt::format("Data/{}.txt", TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER),
                shipped.ToJson());
    Write("pets", R"({"id":0,"name":{"en":"Rex"}})");
    const GameConfigurationHolder newer = PackTables(sources.Path());

    DataHolder& tables = DataHolder::Instance();
    // Looks at the holder and at the rows, because a half-finished change could leave one new and
    // the other old.
    const auto tablesAre = [&](const GameConfigurationHolder& holder, const char* itemName,
                               int items, int dialogs, int pets) {
        EXPECT_TRUE(tables.gameConfigurations->IsSameAs(holder));
        EXPECT_EQ(DataHolder::Item(0)->GetName(0), itemName);
        EXPECT_EQ(DataHolder::Items()->AvailableIds().size(), items);
        EXPECT_EQ(DataHolder::Dialogs()->GetDataCount(), dialogs);
        EXPECT_EQ(DataHolder::Pets()->GetDataCount(), pets);
        EXPECT_EQ(DataHolder::Languages()->GetDataCount(), 2);
    };
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // The standard fixes the sequence of this generator, so a failing seed fails the same way
        // everywhere.
        std::minstd_rand random(seed);
        tables.Build(before);
        TableReading reading(tables);
        // Every third seed is overtaken, which makes 8 of the 24.
        const bool isOvertaken = seed % 3 == 0;
        // Gives 0 or 1, so the newer tables arrive either before the first step or between the
        // two.
        const int overtakenAfter = static_cast<int>(random() % kSteps);
        int steps = 0;
        for (bool isOver = false; !isOver;) {
            // Frames with no step of the reading, and looks at the tables from any of them.
            for (int idle = static_cast<int>(random() % 3); idle > 0; --idle) {
                tablesAre(before, "Bowl", 1, 0, 0);
            }
            // Comes after the idle looks, which still expect the old tables. The very next step
            // must end the reading, so those looks do not run again in this round.
            if (isOvertaken && steps == overtakenAfter) {
                tables.Build(newer);
            }
            isOver = reading.Next();
            ++steps;
            // After the step that follows the overtaking, the newer tables are in place, so the
            // old ones are no longer expected.
            if (!isOver && !(isOvertaken && steps > overtakenAfter)) {
                tablesAre(before, "Bowl", 1, 0, 0);
            }
        }
        if (isOvertaken) {
            // The reading notices at its next step that it is out of date: overtaken after 0 steps
            // it takes 1, after 1 step it takes 2.
            EXPECT_EQ(steps, overtakenAfter + 1);
            tablesAre(newer, "Dish", 2, 1, 1);
        } else {
            EXPECT_EQ(steps, kSteps) << "the holder, then its tables";
            tablesAre(shipped, "Dish", 2, 1, 0);
            // A further call on a finished reading reports that it is over and changes nothing.
            EXPECT_TRUE(reading.Next());
            // Goes back to the old tables first, so that Init has something to replace and cannot
            // pass on what the reading left behind.
            tables.Build(before);
            tables.Init();
            tablesAre(shipped, "Dish", 2, 1, 0);
        }
    }
}

// The tables read from the shipped holder, at once or over frames, hold that very holder, which
// each ask for the shipped one gives again: its texts are kept once. Written into, it is the
// tables' own, and the next ask reads the text again, so that a reading brings the shipped tables
// back; a new text is another holder.
TEST_F(TablesTest, TheTablesShareTheShippedHolderUntilItIsWritten) {
    Write("pets", R"({"id":0,"name":{"en":"Rex"}})");
    const auto ship = [&](int incremental) {
        GameConfigurationHolder holder = PackTables(sources.Path());
        holder.Incremental = incremental;
        AddResource(
            fmt::format("Data/{}.txt", TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER),
            holder.ToJson());
    };
    DataHolder& tables = DataHolder::Instance();
    // Reads the shipped tables in either way, so that the same checks hold for both. Next returns
    // true once the reading is over.
    const auto read = [&](bool overFrames) {
        if (!overFrames) {
            tables.Init();
            return;
        }
        TableReading reading(tables);
        while (!reading.Next()) {
        }
    };
    for (const bool overFrames : {false, true}) {
        SCOPED_TRACE(overFrames ? "over frames" : "at once");
        // The two rounds ship different numbers, so the second has a new text and cannot be served
        // with the holder of the first.
        ship(overFrames ? 1 : 2);
        read(overFrames);
        const GameConfigurationHolder::Shared shipped = GameConfigurationHolder::Shipped();
        // Compares the handles and not the contents: it must be the same holder, not an equal
        // copy.
        EXPECT_EQ(tables.gameConfigurations, shipped);
        EXPECT_EQ(GameConfigurationHolder::Shipped(), shipped);
        EXPECT_EQ(DataHolder::Pets()->holder, shipped);

        DataHolder::Pet(0)->SetName(0, "Fido");
        // Writes into the holder that the tables hold, in place, so the handle kept in this test
        // sees the new name too.
        DataHolder::Pets()->SaveData();
        EXPECT_EQ(tables.gameConfigurations, shipped);
        EXPECT_THAT(shipped->PetData, HasSubstr("Fido"));
        // The resource itself was never written, so this ask reads its text afresh and gives a
        // second holder with the old name.
        const GameConfigurationHolder::Shared again = GameConfigurationHolder::Shipped();
        EXPECT_NE(again, shipped);
        EXPECT_THAT(again->PetData, HasSubstr("Rex"));
        EXPECT_THAT(again->PetData, testing::Not(HasSubstr("Fido")));

        read(overFrames);
        EXPECT_EQ(tables.gameConfigurations, again);
        EXPECT_EQ(DataHolder::Pet(0)->GetName(0), "Rex");
    }
}

// A table that does not read ends the reading with an error, and the tables stay as they were.
TEST_F(TablesTest, AReadingWithABadTableKeepsThePresentTables) {
    Write("items", R"({"id":0,"name":{"en":"Bowl"}})");
    Pack();
    GameConfigurationHolder broken = PackTables(sources.Path());
    // Replaces one table's text with JSON that breaks off, while the other tables in the holder
    // stay readable.
    broken.SaveAttribute("PetData", "[{");
    AddResource(fmt::format("Data/{}.txt", TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER),
                broken.ToJson());
    // Unlike Build, which throws, the reading reports the failure as an error and then counts as
    // over, so the loop below ends.
    ExpectError("The data tables were not replaced");
    TableReading reading(DataHolder::Instance());
    while (!reading.Next()) {
        EXPECT_EQ(DataHolder::Item(0)->GetName(0), "Bowl");
    }
    EXPECT_EQ(DataHolder::Item(0)->GetName(0), "Bowl");
    EXPECT_EQ(DataHolder::Pets()->GetDataCount(), 0);
}

TEST_F(TablesTest, EditingToolsListFilterSearchAndCopy) {
    Write("items", R"({"id":0,"itemType":"Food","prefabName":"Bowl"}
        {"id":3,"itemType":"Food","name":{"en":"Dish"}}
        {"id":4,"itemType":"Food"})");
    Write("dialogs", R"({"id":0,"name":{"en":"No"}})"
                     "\n"
                     R"({"id":1,"name":{"en":" Good Dog "}})");
    Pack();

    ItemData& items = *DataHolder::Items();
    EXPECT_EQ(items.GetItemPosition(2, ItemType::Food), 3);
    // Foods are counted from 0 and have the ids 0, 3 and 4, so number 2 is id 4. Number 3 is past
    // the end and gives 0, which is also the id of a real row. GetItem gives an empty result there
    // instead.
    EXPECT_EQ(items.GetItemOrder(2, ItemType::Food), 4);
    EXPECT_EQ(items.GetItemOrder(3, ItemType::Food), 0);
    EXPECT_FALSE(items.GetItem(3, ItemType::Food));
    // Row 0 has only a prefabName, row 3 only a name and row 4 neither, which leaves its label
    // blank after the colon.
    EXPECT_THAT(items.GetNameListFilter(ItemType::Food),
                ElementsAre("0 : Bowl", "3 : Dish", "4 : "));
    // The copy goes after the last id, 4, and so becomes 5. It keeps the prefab but gets a
    // placeholder name, with a slot for each of the two languages.
    items.Copy(0);
    EXPECT_EQ(DataHolder::Item(5)->prefabName, "Bowl");
    EXPECT_EQ(DataHolder::Item(5)->GetName(0), "New Item");
    EXPECT_EQ(DataHolder::Item(5)->languageItem.size(), 2u);

    DialogData& dialogs = *DataHolder::Dialogs();
    // The search ignores case, and the label keeps the spaces of the name.
    EXPECT_THAT(dialogs.GetNameListSearch("dog"), ElementsAre("1 :  Good Dog "));
    dialogs.Copy(0);
    DataHolder::Dialog(2)->SetName(0, "Yes");
    // Removing a row closes the gap: "Yes" moves from id 2 to id 1, so ids noted before a removal
    // may no longer fit.
    dialogs.RemoveData(1);
    EXPECT_THAT(dialogs.GetNameList(true), ElementsAre("0:No", "1:Yes"));
}

TEST_F(TablesTest, StatBlocksAddMultiplyAndGrow) {
    using enum StatValueType;
    // Results stay between 0 and 100. Food is 2 - 3 = -1 and becomes 0, Toy is 80 * 1.5 = 120 and
    // becomes 100, and Bath is 10 * 1.5 = 15.
    PetStat needs;
    needs.SetValue(Food, 2);
    needs.SetValue(Toy, 80);
    needs.SetValue(Bath, 10);
    PetStat effect;
    effect.SetValue(Food, -3);
    for (const StatValueType type : {Toy, Bath}) {
        effect.SetValue(type, 1.5f);
        effect.GetStat(type).statValueModifier = StatValueModifier::Multipler;
    }
    effect.SetMaxValue(Health, 10);

    needs.AddStat(effect);

    EXPECT_EQ(needs.GetValue(Food), 0);
    EXPECT_EQ(needs.GetValue(Toy), 100);
    EXPECT_EQ(needs.GetValue(Bath), 15);
    // The effect's maximum counts three times on top of the base: 100 + 3 * 10 = 130. The next
    // line shows that AddStat left the base maximum alone.
    EXPECT_EQ(needs.GetMaxValue(Health, effect, 3), 130);
    EXPECT_EQ(needs.GetMaxValue(Health), 100);
}

// The game's own tables.
using ShippedTablesTest = RuntimeTest;

// Checks a table of any row type. Ids must run from 0 without a gap, because each row is
// dereferenced without a test for null.
template <class Row>
void ExpectComplete(const RowTable<Row>& table) {
    for (int id = 0; id < table.GetDataCount(); ++id) {
        const Row& row = *table.Find(id);
        SCOPED_TRACE(fmt::format("{} {}", table.TypeName(), id));
        EXPECT_EQ(std::ssize(row.languageItem), DataHolder::Languages()->GetDataCount());
        for (const LanguageItem& slot : row.languageItem) {
            // A text may be missing only where English lacks it too, so an empty slot beside an
            // English text is a missing translation.
            EXPECT_EQ(slot.Name.empty(), row.GetName(0).empty());
            EXPECT_EQ(slot.Description.empty(), row.GetDescription(0).empty());
        }
        // Rows without an isAvailable field skip the icon check at compile time. Rows that have it
        // need an icon only while they are available.
        if constexpr (requires { row.isAvailable; }) {
            EXPECT_TRUE(!row.isAvailable || Drawing::Exists(row.iconUrl)) << row.iconUrl;
        }
    }
}

TEST_F(ShippedTablesTest, EveryRowHasItsIconAndAllItsTranslations) {
    DataHolder::Instance().Init();
    EXPECT_THAT(DataHolder::Languages()->GetNameList(false),
                ElementsAre("English", "Spanish", "Vietnamese", "Arabic", " Chinese (Simplified)",
                            "French", "German", "Japanese", "Korean", "Portuguese", "Russian"));
    ExpectComplete(*DataHolder::Items());
    ExpectComplete(*DataHolder::Pets());
    ExpectComplete(*DataHolder::Dialogs());
    ExpectComplete(*DataHolder::Quests());
    ExpectComplete(*DataHolder::Achivements());
}

// Each as a desktop sets its locale, and the first that the table lacks passed over.
std::vector<std::string> LocalesFor(int language) {
    // Locales use an underscore where the table's codes have a hyphen. The Esperanto entry in
    // front matches no language of the table.
    const std::string code = DataHolder::Languages()->GetLanguageCode(language);
    return {"eo_XX.UTF-8", ReplaceAll(code, "-", "_") + ".UTF-8"};
}

TEST_F(ShippedTablesTest, AStartThatFailsTellsThePlayerInTheirOwnLanguage) {
    DataHolder::Instance().Init();
    using Kind = StartProblem::Kind;
    for (int language = 0; language < DataHolder::Languages()->GetDataCount(); ++language) {
        std::set<std::string> told;
        for (const Kind kind :
             {Kind::SaveInUse, Kind::FolderUnusable, Kind::SaveLocked, Kind::DiskFull}) {
            const std::string text =
                StartProblemText(StartProblem(kind, "Cannot save in /x"), LocalesFor(language));
            const std::string row =
                DataHolder::Dialogs()->Find(StartProblemDialog(kind))->GetName(language);
            EXPECT_EQ(text, row + "\n\nCannot save in /x") << language;
            told.insert(row);
        }
        // A set drops duplicates, so fewer than four entries means that two kinds of problem tell
        // the player the same thing.
        EXPECT_EQ(told.size(), 4) << language;
    }
    // The kind Other has no text in the table, so its message stands alone even under a German
    // locale.
    EXPECT_EQ(StartProblemText(StartProblem(Kind::Other, "Broken"), {"de_DE"}), "Broken");
}

// The desktop shows the entry's comment in its own language, as the game's table has it.
TEST_F(ShippedTablesTest, TheDesktopEntrySaysWhatTheGameIsInEveryLanguage) {
    constexpr int kComment = 584;
    DataHolder::Instance().Init();
    const std::filesystem::path entry =
        std::filesystem::canonical(Resources::DefaultFolders().front()).parent_path() /
        "packaging/snuggery.desktop";
    std::map<std::string, std::string> comments;
    // The lines below are views into this string, so it has to stay alive through the loop.
    const std::string text = ReadFile(entry).value();
    for (const std::string_view line : Split(text, '\n')) {
        if (line.starts_with("Comment")) {
            const size_t equals = line.find('=');
            comments[std::string(line.substr(0, equals))] = line.substr(equals + 1);
        }
    }
    std::map<std::string, std::string> wanted;
    for (int language = 0; language < DataHolder::Languages()->GetDataCount(); ++language) {
        const std::string code = DataHolder::Languages()->GetLanguageCode(language);
        // English is the default and has the bare key, while other languages carry their code in
        // brackets, as in Comment[fr].
        const std::string key =
            code == "en" ? "Comment" : fmt::format("Comment[{}]", ReplaceAll(code, "-", "_"));
        wanted[key] = DataHolder::Dialogs()->Find(kComment)->GetName(language);
    }
    // Comparing whole maps also catches a language that is missing from the entry or that the
    // table does not have.
    EXPECT_EQ(comments, wanted);
}

}  // namespace
}  // namespace snug
