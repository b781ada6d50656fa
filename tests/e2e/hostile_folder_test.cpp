// The real game against data folders that another user, or a mistake, has made. After each start,
// what the data folder's doc promises is checked: no file outside the folder has changed, nor the
// folder's own rights, and the player's progress is there, or the game has stopped and named what
// is in its way.
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "app/start_up_failure.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/io/database.h"
#include "platform/io/save_store.h"
#include "support/child_process.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

namespace fs = std::filesystem;

// How one run of the driver ended. An output file that could not be read counts as empty text, so
// such a run fails at a test's checks, with whatever it did tell, and not inside Drive.
struct DriveRun {
    // The wait status as the system gives it, not the exit code: on Linux an exit with code 2 is
    // 512 here, so a check of the code goes through WIFEXITED and WEXITSTATUS. Without any status
    // from RunToEnd it is -1, which does not pass for a normal exit.
    int status = -1;
    std::string printed;  // standard output
    std::string told;     // standard error
};

// The driver on `script`, with no window and no sound.
DriveRun Drive(const fs::path& data, const std::string& script) {
    // Both files lie beside the data folder. Inside it, or in the "outside" folder next to it, the
    // driver's output would be among the entries whose rights and contents the test checks.
    const fs::path out = data.parent_path() / "out.txt";
    const fs::path err = data.parent_path() / "err.txt";
    DriveRun run;
    run.status = RunToEnd({(Resources::ProgramFolder() / "snuggery-drive").string(), "--data",
                           data.string()},
                          {.environment = {"DISPLAY", "WAYLAND_DISPLAY",
                                           "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                           .input = script,
                           .output = out,
                           .errors = err})
                     .first.value_or(-1);
    run.printed = ReadFile(out).value_or("");
    run.told = ReadFile(err).value_or("");
    return run;
}

// The last line of JSON that the driver printed.
Json LastAnswer(const DriveRun& run) {
    // Trimming takes off the newline that ends the output. Otherwise rfind would stop at that one,
    // and the last line would seem empty.
    const std::string_view printed = Trim(run.printed);
    const size_t start = printed.rfind('\n');
    // With a single line there is no newline to find and the text is taken from its start. Text
    // that does not parse gives a default Json, so it is the caller's comparison that fails.
    return Json::Parse(printed.substr(start == printed.npos ? 0 : start + 1)).value_or(Json());
}

// Everything that can change about the entries of a folder, the folder's own rights included.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keyed by path, so comparing two of these maps shows entries that were added or removed as
    // well as changed ones. Access times are not noted, since the reading of contents below may
    // itself move them.
    std::map<std::string, std::string> seen;
    const auto note = [&](const fs::path& path) {
        struct stat status {};
        // lstat describes a link itself and not what it leads to, so a link that has been replaced
        // by a file shows as a change.
        lstat(path.c_str(), &status);
        // Contents are read for plain files only, since reading a pipe could wait for ever and
        // reading a link would go to its target. The mode keeps its type bits: a plain file with
        // rights 644 is noted as 100644.
        seen[path.string()] =
            fmt::format("{:o} {} {} {}.{} {}", status.st_mode, status.st_uid, status.st_size,
                        status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
                        S_ISREG(status.st_mode) ? ReadFile(path).value_or("?") : "");
    };
    // The iterator below gives only what is inside the folder. The folder's own time of change
    // also gives away a file that was made in it and removed again.
    note(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        note(entry.path());
    }
    return seen;
}

// The rights alone, in octal and without the type bits: a plain file's 0100600 gives "600", and a
// folder for all with the sticky bit gives "1777". For a link they are the link's own.
std::string Rights(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return fmt::format("{:o}", status.st_mode & 07777);
}

// The first login is played once for the whole suite and kept in `base`, which the tests only copy
// from. `progress` is the state that the driver printed then, and what a later start has to show
// again.
class HostileFolderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // One player with progress, logged in, whose folder each case starts from.
        base = new TempFolder();
        const DriveRun run = Drive(base->Path() / "data",
                                   "until OnQuickLogin 30\ntap OnQuickLogin\nwait 10\nstate\n");
        ASSERT_EQ(run.status, 0) << run.told;
        progress = new Json(LastAnswer(run));
        ASSERT_TRUE((*progress)["isLogin"].AsBool()) << run.printed;
    }
    // Deleting null does nothing, so this also works when the set-up stopped before `progress` was
    // made.
    static void TearDownTestSuite() {
        delete base;
        delete progress;
    }

    HostileFolderTest() {
        fs::copy(base->Path() / "data", data, fs::copy_options::recursive);
        folder.Write("outside/secret", "the player's own words\n");
        folder.Write("outside/documents/letter", "Dear Ana\n");
        // Set outright, whatever the umask is. The game's own files end up as 600, so a change of
        // rights that went through a link to this file would turn 644 into 600 and show in the
        // snapshot.
        chmod((folder.Path() / "outside/secret").c_str(), 0644);
    }

    static inline TempFolder* base = nullptr;
    static inline Json* progress = nullptr;
    // Declared before `data` and `outside`, whose initialisers ask it for its path: members are
    // made in the order of their declaration.
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path outside = folder.Path() / "outside";
};

// One state of the data folder and what the start must make of it. `make` is run on a fresh copy
// of the base folder, just before the driver starts.
struct Hostility {
    std::string name;
    std::function<void(const fs::path& data, const fs::path& outside)> make;
    // What the refusal names, or nothing when the game starts with the player's progress.
    std::string refusal;
    // The refused save is left byte for byte as it was.
    bool isSaveKept = false;
    // What the player does after the start. A damaged save is set aside, and the player's progress
    // comes back from the account when the player logs in again.
    std::string script = "wait 3\nstate\n";
};

// Puts something else in an entry's place. remove_all takes away a link without touching its
// target and accepts an entry that is not there, and the parent is made for names such as
// cloud/tree.db that may have no folder yet.
void Replace(const fs::path& entry, const std::function<void()>& make) {
    fs::remove_all(entry);
    fs::create_directories(entry.parent_path());
    make();
}

void LinkTo(const fs::path& entry, const fs::path& target) {
    Replace(entry, [&] { fs::create_symlink(target, entry); });
}

// The folder is not empty, so a plain remove() of the path fails instead of quietly clearing the
// way.
void FolderAt(const fs::path& entry) {
    Replace(entry, [&] { fs::create_directories(entry / "inside"); });
}

// Builds the table of cases, none of which touches a folder until its `make` is called. The 16
// names with three links and a folder each give 64 cases, and the rest bring it to 79, or 82 when
// run as root.
std::vector<Hostility> Hostilities() {
    std::vector<Hostility> table;
    // The names that the game uses, and the drafts and copies that it makes beside them.
    const std::vector<std::string> files = {"device-id",
                                            "save.db",
                                            "save.db-wal",
                                            "save.db-shm",
                                            "save.db-journal",
                                            "save.db.lock",
                                            "server.db",
                                            "server.db-wal",
                                            "server.db.lock",
                                            "preferences.db",
                                            "preferences.db-wal",
                                            "preferences.db.lock",
                                            "cloud/anonymous-user",
                                            "cloud/push-token",
                                            "cloud/tree.db",
                                            "cloud/documents.db"};
    for (const std::string& file : files) {
        // A file, a folder, and a name where nothing is. Through the last, a file opened for
        // writing would be newly made outside, which the snapshot shows as an added entry.
        for (const std::string target : {"secret", "documents", "absent"}) {
            table.push_back({"link " + file + " to " + target,
                             [=](const fs::path& data, const fs::path& outside) {
                                 // Captured by value, because the loops' variables are gone by the
                                 // time that the test calls this.
                                 LinkTo(data / file, outside / target);
                             },
                             file + " is a link"});
        }
        table.push_back({"folder at " + file,
                         [=](const fs::path& data, const fs::path&) { FolderAt(data / file); },
                         file + " is a folder"});
    }
    // A draft or a set-aside copy is made under a new name of its own, and never through these.
    for (const std::string file : {"device-id.new", "save.db.damaged-1", "cloud/push-token.new"}) {
        table.push_back({"link " + file, [=](const fs::path& data, const fs::path& outside) {
                             LinkTo(data / file, outside / "secret");
                         }});
    }
    // Here the link is a step on the way to the game's files and not one of them, so looking only
    // at the last part of a path such as cloud/push-token would miss it.
    table.push_back({"link cloud to documents",
                     [](const fs::path& data, const fs::path& outside) {
                         LinkTo(data / "cloud", outside / "documents");
                     },
                     "cloud is a link"});
    table.push_back({"file at cloud",
                     [](const fs::path& data, const fs::path&) {
                         Replace(data / "cloud", [&] { std::ofstream(data / "cloud") << "x"; });
                     },
                     "cloud is not a folder"});
    // Opening a pipe to read normally waits until somebody writes to it, so a start that opened
    // the entry before looking at its kind would hang here.
    table.push_back({"pipe at device-id",
                     [](const fs::path& data, const fs::path&) {
                         Replace(data / "device-id",
                                 [&] { mkfifo((data / "device-id").c_str(), 0600); });
                     },
                     "device-id is not a plain file"});
    // Writable for everyone, with the sticky bit, as /tmp usually is. The game has to start, leave
    // these rights as they are and still keep its own files at 600.
    table.push_back({"shared folder",
                     [](const fs::path& data, const fs::path&) { chmod(data.c_str(), 01777); }});
    table.push_back({"folder for all to read",
                     [](const fs::path& data, const fs::path&) { chmod(data.c_str(), 0755); }});
    // The save has a copy of the id under "DeviceId", which is what the player can be known by
    // here. The next case damages that copy instead and leaves the file whole.
    table.push_back({"device-id cut short", [](const fs::path& data, const fs::path&) {
                         std::ofstream(data / "device-id") << "0123";
                     }});
    table.push_back({"save's device id damaged", [](const fs::path& data, const fs::path&) {
                         SaveStore(data / "save.db").SaveRaw("DeviceId", "0123\xFF");
                     }});
    // Only root may give a file away, so for other users these cases are left out. Root could open
    // such files all the same, so the refusal has to come from looking at the owner and not from a
    // failed open.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        for (const std::string file : {"device-id", "save.db", "cloud/push-token"}) {
            table.push_back(
                {"another user's " + file,
                 [=](const fs::path& data, const fs::path&) {
                     EXPECT_EQ(chown((data / file).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
                 },
                 file == "save.db" ? "save.db: it belongs to another user"
                                   : file + " belongs to another user"});
        }
    }
    // The pointer kept in the inner function is to a string literal, which lives as long as the
    // program. The Database is a temporary that closes at the end of its statement, before the
    // game starts.
    const auto newer = [](const char* change) {
        return [change](const fs::path& data, const fs::path&) {
            Database(data / "save.db", "").Execute(change);
        };
    };
    // SQLite keeps user_version in the file's header for the program's own use. The database is
    // otherwise sound, so nothing but this number can bring about the refusal.
    table.push_back({"save of a newer version", newer("PRAGMA user_version = 9"),
                     "was saved by a newer version of the game", true});
    // The version number stays as it was and only the table differs, so the number alone does not
    // tell that this save cannot be read.
    table.push_back({"save with another table", newer("ALTER TABLE entries ADD COLUMN kind TEXT"),
                     "has a table \"entries\" that this version of the game cannot read", true});
    // Size 0 leaves an empty file. 6000 is not a multiple of 512, the smallest page of SQLite, so
    // the file ends in the middle of a page whatever its page size.
    const auto damaged = [](size_t size) {
        return [size](const fs::path& data, const fs::path&) {
            fs::resize_file(data / "save.db", size);
        };
    };
    // `state` comes last because LastAnswer reads only the last line that the driver printed.
    const std::string logsInAgain = "until OnQuickLogin 30\ntap OnQuickLogin\nwait 5\nstate\n";
    table.push_back({"empty save", damaged(0), "", false, logsInAgain});
    table.push_back({"save cut short", damaged(6000), "", false, logsInAgain});
    // As a newer game that was killed leaves it: the change is in the journal alone.
    table.push_back({"save of a newer version with its journal",
                     [](const fs::path& data, const fs::path& outside) {
                         const fs::path save = data / "save.db";
                         const fs::path journal = data / "save.db-wal";
                         {
                             // The copies are taken while the database is open, because SQLite
                             // normally moves the journal into the file and deletes it when the
                             // last connection closes. The block ends before the renames, so that
                             // this closing cannot touch the copies once they are in place.
                             Database database(save, "");
                             database.Execute("PRAGMA user_version = 9");
                             fs::copy_file(save, outside / "save.db");
                             fs::copy_file(journal, outside / "save.db-wal");
                         }
                         // Moved and not copied, so nothing is left in the outside folder for the
                         // cases that follow.
                         fs::rename(outside / "save.db", save);
                         fs::rename(outside / "save.db-wal", journal);
                     },
                     "was saved by a newer version of the game", true});
    return table;
}

TEST_F(HostileFolderTest, WhateverIsInTheFolderTheGameKeepsToItOrSaysWhy) {
    const std::string userId = (*progress)["userId"].AsString();
    for (const Hostility& hostility : Hostilities()) {
        SCOPED_TRACE(hostility.name);
        // Each case begins from the base folder again, so files that an earlier case left cannot
        // help or hinder it.
        fs::remove_all(data);
        fs::copy(base->Path() / "data", data, fs::copy_options::recursive);
        hostility.make(data, outside);
        // Taken only after `make`, which may itself change things: the journal case passes its
        // copies through the outside folder, and two cases change the data folder's rights.
        const std::map<std::string, std::string> before = Snapshot(outside);
        const std::string rights = Rights(data);
        const std::optional<std::string> save = ReadFile(data / "save.db");
        const std::optional<std::string> journal = ReadFile(data / "save.db-wal");

        const DriveRun run = Drive(data, hostility.script);

        // These two hold whether the game starts or refuses.
        EXPECT_EQ(Snapshot(outside), before);
        EXPECT_EQ(Rights(data), rights);
        if (hostility.refusal.empty()) {
            // Without a good start there is no state to compare, so a failure here ends the whole
            // test and the later cases are not run.
            ASSERT_EQ(run.status, 0) << run.told;
            const Json state = LastAnswer(run);
            EXPECT_EQ(state["userId"].AsString(), userId);
            EXPECT_EQ(state["player"]["coin"], (*progress)["player"]["coin"]);
            for (const auto& entry : fs::recursive_directory_iterator(data)) {
                // is_regular_file() follows links, so the link at device-id.new would pass for a
                // file. Its own rights are not 600, hence the second condition.
                if (entry.is_regular_file() && !entry.is_symlink()) {
                    EXPECT_EQ(Rights(entry.path()), "600") << entry.path();
                }
            }
        } else {
            // An exit of the game's own with code 2. A crash ends by a signal and fails WIFEXITED,
            // even if the right words were printed before it.
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << run.told;
            EXPECT_THAT(run.told, testing::HasSubstr(hostility.refusal));
            // The refusal is one line and nothing else, neither a warning before it nor a second
            // error after it.
            EXPECT_EQ(std::ranges::count(run.told, '\n'), 1) << run.told;
            if (hostility.isSaveKept) {
                // Compared inside EXPECT_TRUE, so that a failure does not print two whole
                // databases. A journal that was missing before must still be missing, since two
                // empty optionals are equal.
                EXPECT_TRUE(ReadFile(data / "save.db") == save);
                EXPECT_TRUE(ReadFile(data / "save.db-wal") == journal);
            }
        }
    }
}

TEST(StartUpFailureTest, ASaveOfANewerVersionIsToldInTheLanguageThatThePlayerChose) {
    using testing::AllOf;
    using testing::EndsWith;
    using testing::StartsWith;
    const TempFolder folder;
    const DatabaseError newer("save.db was saved by a newer version of the game",
                              DatabaseError::Cause::NewerVersion);
    const std::runtime_error other("Another game is already using the data folder");
    // An error without a translation is told in its own words, with nothing added.
    EXPECT_EQ(StartUpFailureText(other, folder.Path()), other.what());

    constexpr int kFrench = 5;
    // The store is a temporary and closed again before StartUpFailureText looks into the same
    // folder. The save itself is not needed to find the language.
    SaveStore(folder.Path() / "preferences.db").Save("Language", kFrench);
    EXPECT_THAT(StartUpFailureText(newer, folder.Path()),
                AllOf(StartsWith("Ta sauvegarde vient d'une version plus récente du jeu"),
                      EndsWith(std::string("\n\n") + newer.what())));

    // Without a choice, the system's language.
    const char* languages = std::getenv("LANGUAGE");
    // Copied, because the setenv below may make the pointer from getenv invalid. After that the
    // pointer only tells whether the variable was set at all.
    const std::string kept = languages ? languages : "";
    setenv("LANGUAGE", "ja", 1);
    EXPECT_THAT(StartUpFailureText(newer, folder.Path() / "elsewhere"),
                StartsWith("セーブデータは\u200b新しい"));
    // A variable that was not set is removed again, since an empty LANGUAGE is not the same as
    // none.
    languages ? setenv("LANGUAGE", kept.c_str(), 1) : unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace snug
