#include <fmt/core.h>

#include <filesystem>
#include <random>
#include <set>

#include "app/app.h"
#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/loading_frame.h"
#include "platform/core/scene.h"
#include "platform/gfx/text.h"
#include "platform/io/settings_file.h"
#include "server/dev_server.h"
#include "server/store/server_store.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

constexpr int kSamples = 12;
constexpr int kMostFrames = 3000;

bool HasTables() {
    const DataHolder* tables = Runtime::ServiceIfAny<DataHolder>();
    return tables && tables->gameConfigurations;
}

// The game from its first frame, headless, with the built-in backend and its samples. Between
// frames the helpers' work is waited for or not as a seed says, so that a portrait comes in the
// frame after it was begun or in any later one.
class StartingGame {
public:
    // On a data folder of its own, or on that one.
    explicit StartingGame(std::optional<unsigned> seed, std::filesystem::path folder = {})
        : _random(seed.value_or(0)), _seed(seed) {
        Clock::Simulate(TestStartTime());
        AppOptions options;
        options.runtime.dataFolder = folder.empty() ? _folder.Path() : folder;
        options.runtime.contentFolders = TestContentFolders();
        options.runtime.settings = ReadSettings();
        options.runtime.seed = 1;
        _app.emplace(options);
    }

    App& Game() { return *_app; }

    void Frame() {
        if (!_seed || _random() % 2 == 0) {
            _app->Run().Settle();
        }
        _app->Run().Frame(Time::kFrame, false);
    }

    int FurnishedSamples() {
        int furnished = 0;
        _app->BuiltInServer()->WithStore([&](ServerStore& store) {
            furnished = static_cast<int>(
                store.database
                    .Query("SELECT id FROM users WHERE method = ? AND json_extract(profile, "
                           "'$.fullname') != ''",
                           {static_cast<int64_t>(Identity::kSample)})
                    .size());
        });
        return furnished;
    }

    // What the samples are, without the times and the ids of the files, which the frames decide.
    std::vector<std::string> Samples() {
        std::vector<std::string> all;
        _app->BuiltInServer()->WithStore([&](ServerStore& store) {
            const char* queries[] = {
                "SELECT identity || json_remove(profile, '$.avatar') FROM users WHERE method = ? "
                "ORDER BY id",
                "SELECT f.user || hex(f.bytes) FROM files f JOIN users u ON u.id = f.user "
                "WHERE u.method = ? ORDER BY f.user",
                "SELECT r.user || r.name || json_remove(r.value, '$.avatar') FROM user_rows r "
                "JOIN users u ON u.id = r.user WHERE u.method = ? ORDER BY r.user, r.name",
                "SELECT s.user || s.board || s.score FROM scores s JOIN users u ON u.id = s.user "
                "WHERE u.method = ? ORDER BY s.user, s.board"};
            for (const char* query : queries) {
                for (const SqlRow& row :
                     store.database.Query(query, {static_cast<int64_t>(Identity::kSample)})) {
                    all.push_back(row.Text(0));
                }
            }
        });
        return all;
    }

private:
    TempFolder _folder;
    std::minstd_rand _random;
    std::optional<unsigned> _seed;
    std::optional<App> _app;
};

// The frames in which each of the start's heavier steps came, counted from the first.
struct StartSteps {
    int bootBuilt = -1;
    int tablesRead = -1;
    int sceneBuilt = -1;
    int loginPanelOpen = -1;
    int firstSampleFurnished = -1;
    int firstFontLoaded = -1;
    int barDown = -1;
    // What the start had come to as the login's panel opened: the tables, the player and the scene.
    std::string reached;
    std::set<int> fontFrames;
};

std::string WhatTheStartReached() {
    const DataHolder& tables = DataHolder::Instance();
    return fmt::format("{} items {} dialogs {} pets {} in {}: {}",
                       tables.gameConfigurations->Version, tables.items->GetDataCount(),
                       tables.dialogs->GetDataCount(), tables.pets->GetDataCount(), Scene::Name(),
                       GameManager::instance->myPlayer.ToJson());
}

// Also checks after every frame that no two heavier steps shared it, and that no font was loaded
// ahead in a frame that a step took.
StartSteps StepsOf(StartingGame& game) {
    StartSteps steps;
    const auto note = [](int& step, bool isDone, int frame) {
        if (step < 0 && isDone) {
            step = frame;
        }
    };
    for (int frame = 0; steps.loginPanelOpen < 0 || steps.firstSampleFurnished < 0 ||
                        steps.firstFontLoaded < 0 || steps.barDown < 0;
         ++frame) {
        if (frame == kMostFrames) {
            ADD_FAILURE() << "the start did not come to its end";
            break;
        }
        const int fontLoads = TextLayout::FontLoads();
        game.Frame();
        EXPECT_LE(LoadingFrame::Takes(), 1) << "frame " << frame;
        if (TextLayout::FontLoads() != fontLoads) {
            steps.fontFrames.insert(frame);
            EXPECT_FALSE(LoadingFrame::IsTaken()) << "a font in the step's frame " << frame;
        }
        note(steps.bootBuilt, static_cast<bool>(TarnManager::instance), frame);
        note(steps.tablesRead, HasTables(), frame);
        note(steps.sceneBuilt, Scene::Name() == "House", frame);
        note(steps.loginPanelOpen, ScreensLink::current && ScreensLink::current->IsLoginPanelOpen(),
             frame);
        if (steps.loginPanelOpen == frame) {
            steps.reached = WhatTheStartReached();
        }
        note(steps.firstSampleFurnished, game.FurnishedSamples() > 0, frame);
        note(steps.firstFontLoaded, TextLayout::FontLoads() > 0, frame);
        note(steps.barDown, steps.sceneBuilt >= 0 && !TarnManager::instance->IsLoadingScene(),
             frame);
    }
    return steps;
}

// Behind the loading bar a frame is to stay under 33 ms. The engine starts in the frame after the
// first scene is built, the window's first, which paints the bar for the first time; reading the
// tables' holder, its tables, building the house, starting it and making the login's panel each
// take a good part of a frame, so each has one of its own, and no font is loaded ahead in any of
// them, however soon the helpers' work comes. The steps come in the same frames
// and to the same tables, player and scene in every run. No sample house is made up in the frame
// that puts the tables in either, so none is stored before the frame after the next. The login's
// panel is still made behind the bar, before the house shows.
TEST(SampleHousesTest, EachHeavyStepOfTheStartHasAFrameOfItsOwn) {
    std::optional<StartSteps> waited;
    for (const std::optional<unsigned> seed :
         {std::optional<unsigned>(), {1u}, {2u}, {3u}, {4u}, {5u}}) {
        SCOPED_TRACE(seed ? fmt::format("seed {}", *seed) : "waiting for the helpers");
        StartingGame game(seed);
        const StartSteps steps = StepsOf(game);
        const int engineStarted = steps.bootBuilt + 1;
        const int sceneStarted = steps.sceneBuilt + 1;
        if (!waited) {
            waited = steps;
        }
        EXPECT_EQ(steps.tablesRead, waited->tablesRead);
        EXPECT_EQ(steps.sceneBuilt, waited->sceneBuilt);
        EXPECT_EQ(steps.loginPanelOpen, waited->loginPanelOpen);
        EXPECT_EQ(steps.reached, waited->reached);
        const int holderRead = steps.tablesRead - 1;
        for (const int step :
             {holderRead, steps.tablesRead, steps.sceneBuilt, sceneStarted, steps.loginPanelOpen}) {
            EXPECT_FALSE(steps.fontFrames.contains(step)) << "a font in the step's frame " << step;
        }
        EXPECT_GT(steps.tablesRead, engineStarted);
        EXPECT_GT(steps.sceneBuilt, steps.tablesRead);
        EXPECT_GT(steps.loginPanelOpen, sceneStarted);
        EXPECT_LE(steps.loginPanelOpen, steps.barDown)
            << "the login's panel is made behind the bar";
        EXPECT_GT(steps.firstSampleFurnished, steps.tablesRead + 1);
        EXPECT_GT(steps.firstFontLoaded, steps.tablesRead);
    }
}

// A helper draws each sample's portrait between frames, and the samples are the same however
// soon it is through: each portrait goes to its own player, whole, and in order.
TEST(SampleHousesTest, AreTheSameHoweverSoonTheirPortraitsAreDrawn) {
    const auto samplesOf = [](std::optional<unsigned> seed) {
        StartingGame game(seed);
        for (int frame = 0; game.FurnishedSamples() < kSamples; ++frame) {
            if (frame == kMostFrames) {
                ADD_FAILURE() << "only " << game.FurnishedSamples() << " samples were furnished";
                break;
            }
            game.Frame();
        }
        return game.Samples();
    };
    const std::vector<std::string> waited = samplesOf(std::nullopt);
    ASSERT_GE(waited.size(), size_t(4 * kSamples));
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<std::string> samples = samplesOf(seed);
        ASSERT_EQ(samples.size(), waited.size()) << "seed " << seed;
        for (size_t line = 0; line < samples.size(); ++line) {
            // Shortened: a portrait's bytes are thousands of digits.
            EXPECT_TRUE(samples[line] == waited[line])
                << "seed " << seed << ": " << samples[line].substr(0, 200) << "\nwhere "
                << waited[line].substr(0, 200);
        }
    }
}

// A second start on the same data folder keeps the samples that the first furnished, and draws
// them no portraits again.
TEST(SampleHousesTest, ASecondStartKeepsTheSamplesThatTheFirstFurnished) {
    TempFolder folder;
    int frames = 0;
    std::vector<std::string> first;
    {
        StartingGame game(std::nullopt, folder.Path());
        for (; game.FurnishedSamples() < kSamples && frames < kMostFrames; ++frames) {
            game.Frame();
        }
        ASSERT_EQ(game.FurnishedSamples(), kSamples);
        first = game.Samples();
    }
    StartingGame game(std::nullopt, folder.Path());
    // The samples are looked at one a frame, as they were furnished.
    for (int frame = 0; frame < 2 * frames; ++frame) {
        game.Frame();
    }
    EXPECT_EQ(game.Samples(), first);
}

}  // namespace
}  // namespace snug
