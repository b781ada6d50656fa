#include "app/app.h"
#include "game/tables/data_holder.h"
#include "platform/io/settings_file.h"
#include "server/dev_server.h"
#include "server/store/server_store.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

bool HasTables() {
    const DataHolder* tables = Runtime::ServiceIfAny<DataHolder>();
    return tables && tables->gameConfigurations;
}

// The frame that reads the game's tables also makes the login's first panel, and a house
// furnished on top of both would take it past what a frame behind the loading bar may take.
TEST(SampleHousesTest, NoneIsFurnishedInTheFrameThatReadsTheGamesTables) {
    Clock::Simulate(TestStartTime());
    TempFolder folder;
    AppOptions options;
    options.runtime.dataFolder = folder.Path();
    options.runtime.contentFolders = TestContentFolders();
    options.runtime.settings = ReadSettings();
    options.runtime.seed = 1;
    App app(options);
    const auto isFirstFurnished = [&app] {
        bool isFurnished = false;
        app.BuiltInServer()->WithStore([&](ServerStore& store) {
            isFurnished =
                !store.accounts.Find(Identity{Identity::kSample, "Acorn Nook"})->fullname.empty();
        });
        return isFurnished;
    };
    for (int frames = 0; !HasTables(); ++frames) {
        ASSERT_LT(frames, 600) << "the game never read its tables";
        ASSERT_FALSE(isFirstFurnished());
        app.Run().Frame(Time::kFrame, false);
    }
    EXPECT_FALSE(isFirstFurnished());
    app.Run().Frame(Time::kFrame, false);
    EXPECT_TRUE(isFirstFurnished());
}

}  // namespace
}  // namespace snug
