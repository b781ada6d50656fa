// The content as a whole: everything that the code will ask of it is there. The pets' skins are in
// tests/game/pet_catalogue_test.cpp, and the tables' icons and translations in tables_test.cpp.

#include <map>
#include <regex>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/resources.h"
#include "platform/core/template_builder.h"
#include "platform/core/text.h"
#include "platform/gfx/text.h"
#include "platform/io/settings_file.h"
#include "platform/widgets/button.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/way_back.h"
#include "support/game_test.h"

namespace snug {
namespace {

// Brings up the runtime and the tables without launching the game, which is enough to build
// templates and read rows.
class Content : public RuntimeTest {
protected:
    Content() {
        // The settings have to be in the options before Restart, which brings the runtime up again
        // with them. The tables are filled after that, since Restart would come too late for
        // anything loaded earlier.
        options.settings = ReadSettings();
        Restart();
        DataHolder::Instance().Init();
    }
};

// Lays the text out with the default style and counts the characters for which no glyph is found.
// An empty text passes.
bool HasGlyphs(const std::string& text) {
    return TextLayout(text, {}).MissingGlyphs() == 0;
}

// Those that others extend may lack what their heirs add, and are built through them.
std::set<std::string> FinishedTemplates() {
    // Starts from every prefab and scene and strikes out each path that some file names in
    // "extends". If C extends B and B extends A, only C is left: the loop runs over the full list,
    // so B is still read after it has been struck out itself.
    std::vector<std::string> all = Resources::List("Prefabs", ".json");
    std::ranges::copy(Resources::List("Scenes", ".json"), std::back_inserter(all));
    std::set<std::string> finished(all.begin(), all.end());
    // Works on the raw text, so it relies on one blank after the colon and on the path being
    // written just as List gives it.
    const std::regex base(R"re("extends": "([^"]+)")re");
    for (const std::string& path : all) {
        const std::string text = Resources::Read(path, ".json").value();
        std::for_each(std::sregex_token_iterator(text.begin(), text.end(), base, 1), {},
                      [&](const std::string& extended) { finished.erase(extended); });
    }
    return finished;
}

TEST_F(Content, EverySceneAndTemplateBuildsAndItsLabelsHaveTexts) {
    for (const std::string& path : FinishedTemplates()) {
        // A template that throws becomes one failure, and the loop goes on to the others.
        try {
            const TemplateBuilder built(Template::Load(path), nullptr);
            for (const auto& label : built.Root().GetAllInChildren<LanguageLabel>()) {
                // A negative dialogId marks a label that takes no text from the table.
                EXPECT_TRUE(label->dialogId < 0 || !LocalizedText(label->dialogId).empty())
                    << path << ": dialog " << label->dialogId;
            }
            built.Root().Remove();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // Stands outside the try, so frames pass between two templates even when the first of them
        // threw.
        Frames();
    }
}

// Escape steps back out of every screen: each popup has a way back, and each way back names
// buttons that are there.
TEST_F(Content, EveryPopupAndPanelHasAWayBackToButtonsThatAreThere) {
    for (const std::string& path : FinishedTemplates()) {
        try {
            const TemplateBuilder built(Template::Load(path), nullptr);
            // The way back may sit anywhere below the popup. The loop after this one also takes in
            // those that belong to no popup, such as the ones of panels.
            for (const Ref<Popup>& popup : built.Root().GetAllInChildren<Popup>()) {
                EXPECT_FALSE(popup->Owner().GetAllInChildren<WayBack>().empty())
                    << path << ": " << popup->Owner().name;
            }
            for (const Ref<WayBack>& wayBack : built.Root().GetAllInChildren<WayBack>()) {
                EXPECT_FALSE(wayBack->buttons.empty()) << path << ": " << wayBack->Owner().name;
                for (const Ref<Button>& button : wayBack->buttons) {
                    // A reference in the template that leads to no button comes out as an empty
                    // Ref.
                    EXPECT_TRUE(button) << path << ": " << wayBack->Owner().name;
                }
            }
            built.Root().Remove();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        Frames();
    }
}

TEST_F(Content, EverySoundThatTheCodeNamesExists) {
    // Reads the program's own source, expected in "src" beside the folder of the resources.
    // canonical throws if the resource folder is not there.
    const std::filesystem::path source =
        std::filesystem::canonical(Resources::DefaultFolders().front()).parent_path() / "src";
    // Matches a call such as PlayClickSound( or a constant such as kClickSound =. Calls that start
    // with EnumName are passed over, as their names are put together at run time; those of the
    // species are added by hand below.
    const std::regex aboutSound(R"(Play\w*(Sound|MusicName)\w*\((?!EnumName)|k\w+(Sound|Music) =)");
    const std::regex name(R"re("(\w+)")re");
    // These names are checked whatever the scan of the source finds.
    std::set<std::string> names = {"Food", "Water", "Toilet", "Bed", "Bath"};
    for (const auto& file : std::filesystem::recursive_directory_iterator(source)) {
        const std::string code = ReadFile(file).value_or("");
        for (const std::string_view text : Split(code, '\n')) {
            const std::string line(text);
            // Both forms of the pattern contain "Sound" or "Music", so this quick search spares
            // the slow regex on all other lines without losing a match.
            if ((line.find("Sound") != line.npos || line.find("Music") != line.npos) &&
                std::regex_search(line, aboutSound)) {
                // Takes every quoted word on the line, so a line that chooses between two sounds
                // gives both. The name must stand on the same line as the call or constant.
                names.insert(std::sregex_token_iterator(line.begin(), line.end(), name, 1), {});
            }
        }
    }
    for (const PetType species : EnumValues<PetType>()) {
        // The spelling of "_Supprised" is part of the name that is loaded, so it can only change
        // together with the sound files.
        names.insert({EnumName(species) + "_Speak", EnumName(species) + "_Supprised"});
    }
    // Shows that the scan worked: this name is not among those added by hand, so a wrong folder or
    // a pattern that matches nothing fails here instead of passing unnoticed.
    EXPECT_TRUE(names.contains("BubbleButton"));
    for (const std::string& sound : names) {
        EXPECT_TRUE(AudioClip::Load("Sound/" + sound) || AudioClip::Load("Music/" + sound))
            << sound;
    }
}

TEST_F(Content, TheFontsCoverEveryKnownLanguageAndEveryText) {
    // In the order of the master list, each in its own tongue.
    constexpr const char* kSamples[DataHolder::kKnownLanguages] = {"Môre, wêreld",
                                                                   "مرحبًا بالعالم",
                                                                   "Բարեւ աշխարհ",
                                                                   "Прывітанне ўсім",
                                                                   "Здравей, свят",
                                                                   "Col·lecció",
                                                                   "你好，宠物",
                                                                   "你好，寵物",
                                                                   "Đače, ćuk",
                                                                   "Příliš žluťoučký",
                                                                   "Blåbærgrød",
                                                                   "Ruïne, ĳs",
                                                                   "Hello, world",
                                                                   "Ĉiuĵaŭde ŝi",
                                                                   "Jäääär, õun",
                                                                   "Niño, kumustá",
                                                                   "Hyvää yötä",
                                                                   "Cœur, où ça",
                                                                   "Grüße",
                                                                   "Γειά σου κόσμε",
                                                                   "שלום עולם",
                                                                   "नमस्ते दुनिया",
                                                                   "Tűzőrző",
                                                                   "Það er þér",
                                                                   "Halo, dunia",
                                                                   "Perché così",
                                                                   "こんにちは世界、ペット",
                                                                   "안녕하세요",
                                                                   "Ķēniņš ļoti ģ",
                                                                   "Ąžuolėlį ūkų",
                                                                   "Blåbærsyltetøy",
                                                                   "گربهٔ کوچک پژمان",
                                                                   "Zażółć gęślą",
                                                                   "Coração, irmãos",
                                                                   "Țară și pâine",
                                                                   "Привет, ёжик",
                                                                   "Ђак, љубав, џеп",
                                                                   "Kŕdeľ ďatľov",
                                                                   "Čaša, žoga",
                                                                   "¿Qué tal, niño?",
                                                                   "Habari, dunia",
                                                                   "Räksmörgås",
                                                                   "สวัสดีชาวโลก",
                                                                   "Ağaçlı İşık",
                                                                   "Ґанок, їжак, є",
                                                                   "Thú cưng dễ thương"};
    // The index also picks the language named in a failure, so the samples must keep the order of
    // LanguageName. A new language needs a sample too: an entry left out would be a null pointer,
    // from which no string can be made.
    for (size_t i = 0; i < std::size(kSamples); ++i) {
        EXPECT_TRUE(HasGlyphs(kSamples[i])) << DataHolder::LanguageName[i];
    }
    // Works for any table whose rows have a languageItem. Name and description are joined so that
    // one layout covers both.
    const auto expectGlyphs = [](const auto& table) {
        for (const auto& row : table->All()) {
            for (const LanguageItem& slot : row->languageItem) {
                EXPECT_TRUE(HasGlyphs(slot.Name + slot.Description)) << slot.Name;
            }
        }
    };
    expectGlyphs(DataHolder::Dialogs());
    expectGlyphs(DataHolder::Items());
    expectGlyphs(DataHolder::Pets());
    expectGlyphs(DataHolder::Quests());
    expectGlyphs(DataHolder::Achivements());
}

TEST_F(Content, EveryPlaceableRowHasItsSeatsAndFewShareADrawing) {
    std::map<std::string, int> rowsByDrawing;
    std::map<ItemType, std::set<RareType>> rarities;
    for (const int id : DataHolder::Items()->AvailableIds()) {
        const Item& row = *DataHolder::Item(id);
        if (!GameManager::IsEquipmentType(row.itemType)) {
            continue;
        }
        SCOPED_TRACE(row.prefabName);
        rarities[row.itemType].insert(row.rareType);
        const std::string path = ItemData::GetPrefabPath() + ResourcePathOf(row.prefabName);
        const Json file = Resources::ReadJson(path);
        // Counts rows by the drawing they use: the rig that the file names, or the file itself if
        // it names none. What follows a '?' is cut off, so "bed?red" and "bed?blue" count as the
        // same drawing, and a fourth row with it fails. Without a '?', find gives npos and substr
        // keeps the whole path.
        const std::string rig = file["rig"].IsString() ? file["rig"].AsString() : path;
        EXPECT_LE(++rowsByDrawing[rig.substr(0, rig.find('?'))], 3);

        const TemplateBuilder built(Template::Load(path), nullptr);
        const Ref<BaseFloorItem> item = built.Root().GetInChildren<BaseFloorItem>();
        // Ends the whole test when it fails, as the checks below go through the item.
        ASSERT_TRUE(item);
        const StatValueType need = CharController::GetStatValueType(row.itemType);
        // Xp stands here for a kind that serves no need. Any other kind must add something to the
        // need it is for, or a pet would use it in vain.
        EXPECT_TRUE(need == StatValueType::Xp || row.addStat.GetValue(need) > 0);
        // Toys are only compared with their row by type. Of the other kinds, those that serve a
        // need must have seats, and so must tables, although they may serve none.
        if (row.itemType == ItemType::Toy) {
            EXPECT_EQ(item->toyType, row.toyType);
        } else if (need != StatValueType::Xp || row.itemType == ItemType::Table) {
            EXPECT_FALSE(item->anchorPoints.empty());
        }
        if (!item->anchorPoints.empty()) {
            // An item with seats needs both points, whatever its kind.
            EXPECT_TRUE(item->startPoint && item->endPoint);
        }
        built.Root().Remove();
    }
    // Holds only the kinds met above, each of which must come in at least two rarities.
    for (const auto& [kind, found] : rarities) {
        EXPECT_GT(found.size(), 1u) << EnumName(kind);
    }
}

// A missing state or sound logs an error, which fails the test.
TEST_F(GameTest, EveryPlaceableRowCanBeTappedUsedAndLeft) {
    EnterHouse();
    GameManager& game = *GameManager::instance;
    for (const int id : DataHolder::Items()->AvailableIds()) {
        const ItemType kind = DataHolder::Item(id)->itemType;
        if (!GameManager::IsEquipmentType(kind) || IsExclusive(kind)) {
            continue;
        }
        // The id of this one piece, not of its row; both the lookup and the removal go by it.
        const int realId = game.AddItem(id);
        // Gives the house time to make the object, which GetItem is asked for next.
        Do("wait 0.1");
        const Ref<BaseFloorItem> item = ItemManager::instance->GetItem(realId);
        ASSERT_TRUE(item) << DataHolder::Item(id)->prefabName;
        item->OnClick();
        Do("wait 0.5");
        // Only an item with seats can be used and left; the others are just tapped.
        if (!item->anchorPoints.empty()) {
            item->OnActive();
            Do("wait 0.5");
            item->DeActive();
        }
        // Each piece goes before the next one comes, so the rows are tried one at a time and do
        // not fill up the house.
        game.RemoveItem(realId);
    }
}

}  // namespace
}  // namespace snug
