#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "platform/core/text.h"
#include "platform/io/settings_file.h"
#include "server/wire_client.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using Opening = DevServer::Opening;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// A backend's store from an earlier run, which a returning player's game finds.
void MakeStore(const TempFolder& folder) {
    DevServer(folder.Path(), ServerSettings::Read(ReadSettings()));
}

// The game's backend opens its store while the rest of the start goes on, and a request may come
// before the opening ends or after it: it is answered alike either way.
TEST(StoreOpening, ARequestWaitsForAStoreOpenedMeanwhileAndIsAnsweredAlike) {
    Clock::Simulate(TestStartTime());
    for (const bool isOpenedLate : {false, true}) {
        TempFolder folder;
        MakeStore(folder);
        // Held by a connection of its own, the file keeps the opening waiting until it is let go.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((folder.Path() / "server.db").c_str(), &holder), SQLITE_OK);
        if (isOpenedLate) {
            ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        DevServer server(folder.Path(), ServerSettings::Read(ReadSettings()), 0,
                         DevServer::kLoopback, {}, Opening::Meanwhile);
        // The file is let go a while after the request is sent, so that the request waits for
        // the opening; on a machine slow to send it, the case is only weaker.
        std::thread release([holder, isOpenedLate] {
            if (isOpenedLate) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            sqlite3_close(holder);
        });
        if (!isOpenedLate) {
            server.AwaitStore();
        }
        EXPECT_EQ(WireClient(server.ApiUrl(), "ann's phone").Login(), 0) << isOpenedLate;
        release.join();
    }
}

// A store that cannot be opened stops the game's start as it stops the backend's own program.
TEST(StoreOpening, AStoreThatCannotBeOpenedThrowsTheSameEitherWay) {
    const auto refusal = [](Opening opening) {
        TempFolder folder;
        MakeStore(folder);
        sqlite3* newer = nullptr;
        sqlite3_open((folder.Path() / "server.db").c_str(), &newer);
        sqlite3_exec(newer, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
        sqlite3_close(newer);
        // Where it is thrown: by the making, or by the wait for the store.
        std::string where = "made";
        try {
            DevServer server(folder.Path(), ServerSettings::Read(ReadSettings()), 0,
                             DevServer::kLoopback, {}, opening);
            where = "awaited";
            server.AwaitStore();
        } catch (const std::exception& error) {
            return where + ": " + ReplaceAll(error.what(), folder.Path().string(), "FOLDER");
        }
        return std::string();
    };
    const std::string atOnce = refusal(Opening::AtOnce);
    EXPECT_THAT(atOnce, AllOf(StartsWith("made: "), HasSubstr("newer version")));
    EXPECT_EQ(refusal(Opening::Meanwhile), "awaited: " + atOnce.substr(atOnce.find(' ') + 1));
}

}  // namespace
}  // namespace snug
