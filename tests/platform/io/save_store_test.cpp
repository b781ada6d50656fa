/*
 * Checks that saved values, the device id and the settings file come through restarts, damage, a
 * full disk and a killed process. Most tests save through the store, restart the runtime on the
 * same data folder and load again, so what they read came from disk and not from memory. Disk
 * trouble is staged with a limit on file size that holds for the whole process, which is why a
 * test lifts it before work that must succeed. The device tests use the store too, since the id is
 * kept both there and in a file.
 */
#include "platform/io/save_store.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "platform/core/resources.h"
#include "platform/gfx/picture.h"
#include "platform/io/device.h"
#include "platform/io/files.h"
#include "platform/io/preferences.h"
#include "platform/io/settings_file.h"
#include "platform/io/start_problem.h"
#include "support/runtime_test.h"
#include "support/test_log.h"

namespace snug {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The gap before 7 shows that the enumerator's own number comes back, not its place in the list.
enum class Mood { Calm, Wild = 7 };

// The comparison covers all four fields, notStored included, so a test can tell a field that was
// loaded from one left at its default.
struct Toy {
    std::string name;
    Mood mood = Mood::Calm;
    Vec3 position{0};
    int notStored = 1;
    bool operator==(const Toy&) const = default;
};
SNUG_SAVE_TYPE(SaveType_Toy, Toy, name, mood, position);

class SaveStoreTest : public RuntimeTest {
protected:
    // Fetched anew at each use, so that no test holds a reference to a store across Restart.
    static SaveStore& Store() { return SaveStore::Get(); }
    std::filesystem::path File() const { return options.dataFolder / "save.db"; }
};

TEST_F(SaveStoreTest, EverythingSurvivesARestart) {
    Store().Save("Flag", true);
    Store().Save("Volume", 0.3f);
    Store().Save("Name", "Bé");
    Store().Save("Time", TestStartTime());
    Store().Save("Toys", std::vector<Toy>{{"ball", Mood::Wild, {1, -2, 0.1f}, 5}, {}});
    Store().SaveRaw("Raw", "a\0\xFF"s);
    Store().SaveRaw("Empty", "");
    Store().Save("Gone", 1);
    // The flush puts Gone on disk first, so the delete must undo a stored value and not merely
    // drop one still waiting to be written.
    Store().Flush();
    Store().Delete("Gone");
    EXPECT_FALSE(Store().Exists("Gone"));
    // The preference has the same key as a saved float. Neither may overwrite the other, and both
    // are read back below.
    Preferences::Get().SetInt("Volume", -4);
    Restart();

    EXPECT_EQ(Store().Load<bool>("Flag"), true);
    EXPECT_EQ(Store().Load("Volume", 1.0f), 0.3f);
    EXPECT_EQ(Store().Load<std::string>("Name"), "Bé");
    EXPECT_EQ(Store().Load<DateTime>("Time"), TestStartTime());
    // The ball was saved with notStored at 5 and comes back with 1, the default, because that
    // field is not among those named to SNUG_SAVE_TYPE.
    EXPECT_EQ(Store().Load<std::vector<Toy>>("Toys"),
              (std::vector<Toy>{{"ball", Mood::Wild, {1, -2, 0.1f}, 1}, {}}));
    EXPECT_EQ(Store().LoadRaw("Raw"), "a\0\xFF"s);
    EXPECT_EQ(Store().LoadRaw("Empty"), "");
    EXPECT_FALSE(Store().Exists("Gone"));
    EXPECT_EQ(Preferences::Get().GetInt("Volume"), -4);
    // The key holds an int, so asking for a float gives the fallback of 2 and not -4 converted.
    EXPECT_EQ(Preferences::Get().GetFloat("Volume", 2), 2);
}

TEST_F(SaveStoreTest, AnotherLayoutOrAShortValueLoadsAsNone) {
    Store().Save("Toys", std::vector<Toy>(2));
    EXPECT_FALSE(Store().Load<int>("Toys"));
    EXPECT_FALSE(Store().Load<std::vector<std::string>>("Toys"));

    // Every proper prefix is tried, from no bytes up to one byte short, so a value cut at any
    // field must load as none and not as a partly filled list.
    const std::string whole = *Store().LoadRaw("Toys");
    for (size_t size = 0; size < whole.size(); ++size) {
        Store().SaveRaw("Toys", whole.substr(0, size));
        EXPECT_FALSE(Store().Load<std::vector<Toy>>("Toys")) << size;
    }
    Store().SaveRaw("Toys", "[\xFF\xFF\xFF\xFF");
    EXPECT_FALSE(Store().Load<std::vector<Toy>>("Toys"));
}

TEST_F(SaveStoreTest, CachedPicturesAndSoundsReachNoOtherKey) {
    const Picture picture(2, 3, {1, 2, 3, 255});
    // One name serves for a raw value, a picture and a sound, and each must come back by its own
    // kind after the restart.
    Store().SaveRaw("GameEngineUser", "user");
    Store().SavePicture("GameEngineUser", picture);
    Store().SaveSound("GameEngineUser", "wav");
    Restart();

    EXPECT_EQ(Store().LoadRaw("GameEngineUser"), "user");
    EXPECT_EQ(Store().LoadPicture("GameEngineUser"), picture);
    EXPECT_EQ(Store().LoadSound("GameEngineUser"), "wav");
    // A key written like a path must not lead out to another file, such as the store's own.
    EXPECT_FALSE(Store().LoadPicture("../save.db"));
}

TEST_F(SaveStoreTest, ASecondGameIsRefused) {
    // Called so that the first store has the file open before the second one tries.
    Store();
    EXPECT_THAT([&] { SaveStore second(File()); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Another game is already using")));
}

// The game tells the player in their language by the kind, which the English text does not give.
TEST_F(SaveStoreTest, AStoreThatCannotOpenSaysWhatKindOfProblemItIs) {
    using Kind = StartProblem::Kind;
    // Other also stands for a store that opened without trouble, so an unexpected success fails
    // the comparison. Exceptions of other types pass through and fail the test.
    const auto kindOf = [&](const std::filesystem::path& file) {
        try {
            SaveStore store(file);
        } catch (const StartProblem& problem) {
            return problem.kind;
        }
        return Kind::Other;
    };
    Store();
    EXPECT_EQ(kindOf(File()), Kind::SaveInUse);

    // By default a write beyond the size limit kills the process with SIGXFSZ. Ignored, the signal
    // lets the write fail with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 0. The hard limit stays unlimited, since an ordinary process
    // could not raise it again.
    const rlimit full{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    // The result is kept and compared after the limit is lifted, so that nothing else has to write
    // while files may not grow.
    const Kind onFullDisk = kindOf(options.dataFolder / "other" / "save.db");
    const rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &roomy);
    EXPECT_EQ(onFullDisk, Kind::DiskFull);

    // A plain file stands where the folder should be, so nothing can be created below it.
    std::ofstream(options.dataFolder / "taken") << "a file";
    EXPECT_EQ(kindOf(options.dataFolder / "taken" / "save.db"), Kind::FolderUnusable);
}

TEST_F(SaveStoreTest, ADamagedFileIsSetAsideEachTime) {
    ExpectError("The damaged file is kept as");
    Store().SaveRaw("Long", std::string(50000, 'x'));
    // The runtime is ended before the file is cut, so no open store writes to it meanwhile. At
    // 20,000 bytes the file cannot hold the 50,000 of the value.
    runtime.reset();
    std::filesystem::resize_file(File(), 20000);
    const auto cutShort = ReadFile(File());
    Restart();
    EXPECT_FALSE(Store().Exists("Long"));

    runtime.reset();
    std::ofstream(File()) << "no database at all";
    Restart();
    Store().Save("Coins", 5);
    Restart();
    EXPECT_EQ(Store().Load<int>("Coins"), 5);
    // The first damaged copy must keep its bytes when the second is set aside, hence the two
    // numbers.
    EXPECT_EQ(ReadFile(File().string() + ".damaged-1"), cutShort);
    EXPECT_EQ(ReadFile(File().string() + ".damaged-2"), "no database at all");
}

TEST_F(SaveStoreTest, AFullDiskKeepsTheOldValueUntilThereIsRoom) {
    ExpectError("Could not save");
    const std::string large(1 << 20, 'x');
    const auto saveOnFullDisk = [&](const char* key) {
        std::signal(SIGXFSZ, SIG_IGN);
        // 200,000 bytes leave room for the small old value but not for the 1,048,576 of the large
        // one. The limit is still in force when the lambda returns.
        const rlimit full{200'000, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        Store().SaveRaw(key, large);
        EXPECT_FALSE(Store().Flush());
        // After a failed flush the running game still reads the new value, though the disk has the
        // old one.
        EXPECT_EQ(Store().LoadRaw(key), large);
    };
    const rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};

    Store().SaveRaw("User", "old");
    Store().Flush();
    saveOnFullDisk("User");
    // This restart happens with the limit still on, so the new value is lost and the old one is
    // found.
    Restart();
    EXPECT_EQ(Store().LoadRaw("User"), "old");

    saveOnFullDisk("User");
    // Lifted before the restart, so the value still waiting can be written as the store closes.
    setrlimit(RLIMIT_FSIZE, &roomy);
    Restart();
    EXPECT_EQ(Store().LoadRaw("User"), large);
}

TEST_F(SaveStoreTest, WhatWasCommittedSurvivesBeingKilled) {
    const auto saveAndDie = [&] {
        Store().Save("Coins", 500);
        Store().Flush();
        // These saves are not flushed. Each is one letter repeated 100,000 times, which lets a mix
        // of two saves be recognised.
        for (int i = 0; i < 300; ++i) {
            Store().SaveRaw("User", std::string(100'000, 'a' + i % 26));
        }
        // SIGKILL cannot be caught, so no destructor or last flush runs. EXPECT_EXIT does this in
        // a child process, and the test goes on in the parent.
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(Store().Load<int>("Coins"), 500);
    // User may be absent or be any of the saves, but must be whole: each letter has to equal the
    // first.
    if (const auto user = Store().LoadRaw("User")) {
        EXPECT_EQ(*user, std::string(100'000, user->at(0)));
    }
}

using DeviceTest = RuntimeTest;

TEST_F(DeviceTest, TheIdStaysWithTheDataFolderUnlessItIsSet) {
    const std::filesystem::path file = options.dataFolder / "device-id";
    const std::string id = Device::Get().uniqueIdentifier;
    EXPECT_EQ(id.size(), 32u);
    Restart();
    EXPECT_EQ(Device::Get().uniqueIdentifier, id);

    // Either copy brings the other back, and a save from before there was a copy in it keeps the
    // file's.
    for (const auto& loss : std::initializer_list<std::function<void()>>{
             [&] { std::filesystem::remove(file); }, [&] { std::ofstream{file}; },
             [&] { SaveStore::Get().Delete("DeviceId"); },
             [&] { WriteWholeFile(file, "another\n"); }}) {
        // Where the file says another and the store still has the id, the store wins and the file
        // is written back.
        loss();
        Restart();
        EXPECT_EQ(Device::Get().uniqueIdentifier, id);
        EXPECT_EQ(ReadFile(file), id + "\n");
    }
    // An id from the settings goes before both kept copies.
    options.settings.Set("DeviceId", "tablet");
    Restart();
    EXPECT_EQ(Device::Get().uniqueIdentifier, "tablet");
}

TEST(SettingsFileTest, AMarkedFileIsReadAndATypoIsNamedWithWhatItMissed) {
    const TempFolder folder;
    // The three bytes in front are the UTF-8 byte order mark, which the reader must skip to reach
    // the JSON.
    const std::filesystem::path file = folder.Write(
        "settings.json", "\xEF\xBB\xBF{\"ApiUlr\": \"http://a.example\", \"TimeOut\": 3}");
    const Json settings = ReadSettings(file);
    EXPECT_EQ(settings["TimeOut"], Json(3));
    EXPECT_TRUE(settings["ApiUlr"].IsString());
    EXPECT_TRUE(
        WasLogged("the game knows no setting \"ApiUlr\", and ignores it; is it \"ApiUrl\"?"));
}

TEST_F(DeviceTest, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    Device::Get().urlOpener = [&](const std::string& url) { opened.push_back(url); };
    // Only the first may reach the opener, and its $(x) must arrive unchanged as part of the
    // address.
    for (const char* url : {"https://a.example/$(x)", "file:///bin/sh", "--help", "", "run.sh"}) {
        Device::Get().OpenUrl(url);
    }
    EXPECT_THAT(opened, testing::ElementsAre("https://a.example/$(x)"));
}

}  // namespace
}  // namespace snug
