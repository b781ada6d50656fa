/*
 * Runs the admin program as a child process and judges it by its exit status, by what it prints
 * and by what the backend, the table files or a game show afterwards. The fixture holds a server
 * process, a private copy of the tables and a settings object that is written out anew for each
 * run, so a test steers the next run by changing any of them. Most tests edit, run a command and
 * then look at the last printed line. Where a reply has to be faulty or the requests have to be
 * counted, a scripted peer takes the server's place through an address in the settings.
 */
#include <sys/wait.h>

#include <set>
#include <sstream>

#include "game/tables/data_holder.h"
#include "model/records/user.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/io/files.h"
#include "support/game_test.h"
#include "support/scripted_peer.h"
#include "support/server_process.h"

namespace snug {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// The row of the items table whose name the publishing tests follow from the table file into a
// game.
constexpr int kBowl = 41;
// Both secrets go to the child in its environment, and Admin then searches all the output for
// them. They have to stay words that no message would hold by chance.
constexpr const char* kAdminToken = "admin-token";
constexpr const char* kTranslationKey = "translation-key";

// Runs the real program, on a copy of the tables, against the real `snuggery-server`.
class AdminToolTest : public GameTest {
protected:
    // The members declared below are built before this body runs, so the server already has an
    // address and tables already names the target of the copy. The settings go into the game's
    // options as well, so that the games started here and the program talk to the same backend.
    AdminToolTest() {
        // Tests spoil this copy freely, and the shipped tables stay as they are. Without a
        // recursive option fs::copy takes only the files that lie directly in the folder.
        fs::copy(Resources::DefaultFolders().front() / "tables", tables);
        settings.Set("ApiUrl", server.ApiUrl());
        options.runtime.settings.Merge(settings);
    }

    // Gives the exit status, and keeps all that it printed.
    // The command's words are apart by spaces; the environment is one setting, or none.
    int Admin(const std::string& command, const std::string& environment = "") {
        std::vector<std::string> arguments = {
            (Resources::ProgramFolder() / "snuggery-admin").string()};
        // Splitting at white space leaves no way to quote, so no argument may hold a space.
        // "get-user 7" becomes two arguments, and an empty command adds none, which is how a
        // missing command is tested.
        std::istringstream words(command);
        for (std::string word; words >> word;) {
            arguments.push_back(word);
        }
        // The settings file is written again on each run, so the child sees whatever the test has
        // set since the last one.
        arguments.insert(
            arguments.end(),
            {"--settings", folder.Write("settings.json", settings.Dump()).string(), "--tables",
             tables.string(), "--content", (folder.Path() / "content").string()});
        ChildOptions options{
            .environment = {fmt::format("SNUGGERY_ADMIN_TOKEN={}", kAdminToken),
                            fmt::format("SNUGGERY_TRANSLATION_KEY={}", kTranslationKey)}};
        // A test may name a variable that is already in the list, as in
        // SNUGGERY_ADMIN_TOKEN=wrong. It then counts on this later entry to win over the default.
        if (!environment.empty()) {
            options.environment.push_back(environment);
        }
        std::optional<int> status;
        // The output is replaced as a whole, so Result and the checks on printed speak of the
        // latest run alone.
        std::tie(status, printed) = RunToEnd(arguments, options);
        // Checked here and not in single tests, so that failing commands and runs with
        // SNUGGERY_LOG=1 are covered too.
        EXPECT_THAT(printed, Not(HasSubstr(kAdminToken)));
        EXPECT_THAT(printed, Not(HasSubstr(kTranslationKey)));
        // A child that has no exit status, for example one ended by a signal, gives -1 and so
        // can't pass for a success.
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

    // The last line, which follows any progress.
    std::string Result() const { return std::string(Split(Trim(printed), '\n').back()); }

    // Changes a table of the private copy in place. The assertion makes sure that the text to
    // replace is there, because an edit that changes nothing would let a test pass for the wrong
    // reason. It ends only this method when it fails; the calling test goes on.
    void Edit(const char* table, std::string_view from, std::string_view to) {
        const std::string text = ReadFile(tables / table).value();
        ASSERT_THAT(text, HasSubstr(from));
        WriteWholeFile(tables / table, ReplaceAll(text, from, to));
    }

    // Enters the house anew on each call, so that the game has the chance to take what was
    // published since the call before.
    std::string BowlNameInANewGame() {
        EnterHouse();
        // The fetch, the download and the reload each wait for a tick.
        Do("wait 3");
        return DataHolder::Item(kBowl)->GetName(0);
    }

    // The order of these members matters: the constructor reads the server's address and the
    // tables path, and the path itself is made from the base class's folder.
    ServerProcess server{kAdminToken};
    const fs::path tables = folder.Path() / "tables";
    Json settings;
    std::string printed;
};

// Goes through a refused upload, a build that is only uploaded and two that are published. A game
// must keep the shipped name through the first two and show the new one after each publication.
TEST_F(AdminToolTest, OnlyWhatIsPublishedWithTheTokenReachesAGame) {
    const std::string shipped = BowlNameInANewGame();
    // The quotes belong to the match, so only a JSON string that equals the name is changed, not a
    // longer text that contains it.
    Edit("items.jsonl", '"' + shipped + '"', "\"Feast Dish\"");

    EXPECT_NE(Admin("publish", "SNUGGERY_ADMIN_TOKEN=wrong"), 0);
    EXPECT_EQ(Result(),
              "snuggery-admin: UploadConfiguration was refused with WrongCredential: "
              "The access token is wrong");
    EXPECT_NE(Admin("current-build"), 0) << "nothing was stored";
    EXPECT_EQ(Admin("upload-wip"), 0) << printed;
    EXPECT_EQ(BowlNameInANewGame(), shipped);

    EXPECT_EQ(Admin("publish", "SNUGGERY_LOG=1"), 0) << printed;
    EXPECT_EQ(Admin("current-build"), 0);
    // The refused publish took no number and upload-wip took 1, so this build is 2. Status 1 is
    // what a publication carries.
    EXPECT_THAT(Result(), HasSubstr(R"("Increment":2,"Status":1)"));
    EXPECT_EQ(BowlNameInANewGame(), "Feast Dish");

    // By now a game has taken one publication and kept it, so the second name has to get past that
    // copy.
    Edit("items.jsonl", "Feast Dish", "Supper Dish");
    EXPECT_EQ(Admin("publish"), 0) << printed;
    EXPECT_EQ(BowlNameInANewGame(), "Supper Dish") << "the cached copy has the same counter";
}

// A user's record makes a round trip: a flag is set, the record is read as JSON, one number in it
// is changed, and the whole is sent back from a file. The number must then show in a game of the
// same player.
TEST_F(AdminToolTest, EditsOfAUserReachTheirGame) {
    EnterHouse();
    // Leaves the game time to store its rows at the backend, as the player's data is read from
    // there further down.
    Do("wait 30");
    const std::string id = State()["userId"].AsString();
    // No game runs while the record is edited, so none can store its own rows over the change.
    driver.reset();

    EXPECT_EQ(Admin("update-user-profile " + id + " --test-user true"), 0) << printed;
    ASSERT_EQ(Admin("get-user " + id), 0);
    // Result gives one line, so this works only as long as the program prints the whole user as
    // JSON on the last line.
    User user = BaseModel::CreateFromJSON<User>(Result()).value();
    EXPECT_EQ(user.is_test_user, "true");
    Json player = Json::Parse(user.GetUserData("snuggery_PlayerData")).value();
    player.Set("diamond", 4321);
    user.SetUserData(UserData("snuggery_PlayerData", player.Dump(), "PlayerData"));
    EXPECT_EQ(
        Admin("update-user-data " + id + " " + folder.Write("user.json", user.ToJson()).string()),
        0);
    EnterHouse();
    EXPECT_EQ(Player()["diamond"], 4321);

    EXPECT_NE(Admin("delete-user " + id, "SNUGGERY_ADMIN_TOKEN=wrong"), 0);
    EXPECT_THAT(Result(), HasSubstr("WrongCredential"));
    EXPECT_EQ(Admin("get-user " + id), 0) << "a wrong token deletes nobody";
    EXPECT_EQ(Admin("delete-user " + id), 0);
    EXPECT_NE(Admin("get-user " + id), 0);
    EXPECT_THAT(Result(), HasSubstr("UserNotExist"));
}

// Each is refused before anything is written or sent, with the table, the row and the field.
TEST_F(AdminToolTest, AConfigurationThatWouldBreakTheGameIsNotPublished) {
    const std::string shipped = BowlNameInANewGame();
    // Pairs an edit that spoils the tables with the words that the refusal must contain. The
    // lambdas run later, in the loop, and work on the fixture's tables by reference.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { WriteWholeFile(tables / "items.jsonl", ""); }, "ItemData: is empty"},
        {[&] { fs::remove(tables / "pets.jsonl"); }, "pets.jsonl: cannot be read"},
        {[&] { Edit("items.jsonl", R"({"id":17,)", R"({"id":17,"isAvailable":false,)"); },
         "ItemData row 17 field isAvailable: is false"},
        {[&] { Edit("items.jsonl", R"("itemType":"Food")", R"("itemType":5)"); }, "items.jsonl:"},
        {[&] {
             // The new row is well formed and its id is its own; just the item that it points to
             // does not exist. So this case reaches the check of references between tables and not
             // the one of the syntax.
             WriteWholeFile(tables / "achivements.jsonl",
                            ReadFile(tables / "achivements.jsonl").value() +
                                "\n{\"id\":900,\"achivementType\":\"Eat\",\"itemId\":4000}");
         },
         "AchivementData row 900 field itemId: 4000 is no row of ItemData"},
    };
    // Has to be taken before the loop, since the very first edit empties a table.
    const fs::path good = folder.Path() / "good";
    fs::copy(tables, good);
    for (const auto& [edit, expected] : cases) {
        // The folder is removed first because fs::copy fails on a file that already exists, and
        // because a leftover of the case before would blur which fault was found.
        fs::remove_all(tables);
        fs::copy(good, tables);
        edit();
        EXPECT_NE(Admin("publish"), 0) << expected;
        EXPECT_THAT(Result(),
                    testing::AllOf(testing::StartsWith("snuggery-admin: "), HasSubstr(expected)));
    }
    // Each run was given this folder for its content, so its absence shows that the tables were
    // checked before any output was made.
    EXPECT_FALSE(fs::exists(folder.Path() / "content")) << "nothing was written";
    EXPECT_NE(Admin("current-build"), 0) << "nothing was sent";
    EXPECT_EQ(BowlNameInANewGame(), shipped);
}

// Uploads a file under a name that climbs out of its folder. The printed address must not contain
// that name and must still serve the file's bytes. The same name is then refused a second time,
// until --overwrite is given.
TEST_F(AdminToolTest, AMaterialsNameIsNoPathAndIsReplacedOnlyOnRequest) {
    const std::string upload =
        "upload-material " + folder.Write("note.txt", "hello").string() + " ../../evil";
    EXPECT_EQ(Admin(upload), 0) << printed;
    EXPECT_THAT(Result(), Not(HasSubstr("evil")));
    EXPECT_EQ(HttpClient().SendAndWait(HttpRequest::Get(Result())).body, "hello");
    EXPECT_NE(Admin(upload), 0);
    EXPECT_EQ(Admin(upload + " --overwrite"), 0);
}

TEST_F(AdminToolTest, EveryFailureIsOneLineAndAFailingStatus) {
    // The default environment is the empty string, which Admin takes as no extra setting. A value
    // such as "SNUGGERY_ADMIN_TOKEN=" is not empty: it reaches the child and leaves the variable
    // without a value.
    const auto expectFailure = [&](const char* command, const char* line,
                                   const char* environment = "") {
        EXPECT_NE(Admin(command, environment), 0) << command;
        EXPECT_THAT(Result(),
                    testing::AllOf(testing::StartsWith("snuggery-admin: "), HasSubstr(line)));
    };
    expectFailure("get-user 1", "no access token", "SNUGGERY_ADMIN_TOKEN=");
    expectFailure("translate", "no translation key", "SNUGGERY_TRANSLATION_KEY=");
    expectFailure("upload-material missing.png name", "missing.png");
    // This device never ends and reports a size of 0, so the limit has to hold for the bytes
    // really read and not for a size asked beforehand.
    expectFailure("upload-material /dev/zero name", "/dev/zero: it is larger than 8 MB");
    expectFailure("bogus", "there is no command \"bogus\"");
    expectFailure("", "a command is required");
    expectFailure("update-user-data 1 missing.json", "missing.json");
    // With an empty token on the server's side, even the token that was right until now is
    // refused. The address is set again because the commands below must find the restarted server.
    server.Start("");
    settings.Set("ApiUrl", server.ApiUrl());
    expectFailure("delete-user 1", "WrongCredential");
    server.Kill();
    expectFailure("get-user 1", "no answer from");
    // The server is dead by now, yet the message must name the table: the tables are checked
    // before the backend is spoken to.
    Edit("items.jsonl", "\"itemType\"", "\"itemKind\"");
    expectFailure("publish", "items.jsonl:");
}

// A backend that misbehaves in each way gets each command to fail in one line, and the token
// never reaches another host.
TEST_F(AdminToolTest, AHostileBackendGetsNoTokenAwayAndEveryCommandFails) {
    using enum PeerAnswer::Manner;
    ScriptedPeer backend;
    // The same port on another loopback address, so that only the host differs. A comparison of
    // ports alone would take the two for one.
    ScriptedPeer otherHost("127.0.0.2", backend.Port());
    // Answers with status 0 and with data for both commands, so a redirect that was followed could
    // show up as a success besides being listed in the requests.
    otherHost.On("", PeerAnswer{R"({"status":0,"data":{"ConfigBuild":{},"User":{}}})"});
    const std::string stolen = otherHost.Url("/portal/api/stolen");
    // Holds redirects of each kind, replies that can't be used, a refusal, a server error, an
    // answer that breaks off and one that never comes. One redirect stays on the same host and
    // must not be followed either.
    const std::pair<PeerAnswer, const char*> cases[] = {
        {PeerAnswer::RedirectTo(stolen, 301), "301: a redirect that is not followed"},
        {PeerAnswer::RedirectTo(stolen, 302), "302: a redirect that is not followed"},
        {PeerAnswer::RedirectTo(stolen, 303), "303: a redirect that is not followed"},
        {PeerAnswer::RedirectTo(stolen, 307), "307: a redirect that is not followed"},
        {PeerAnswer::RedirectTo(stolen, 308), "308: a redirect that is not followed"},
        {PeerAnswer::RedirectTo("/portal/api/again", 307), "a redirect that is not followed"},
        {{"<html>"}, "got no usable reply"},
        {{""}, "got no usable reply"},
        {{R"({"status":0})"}, "got no usable reply"},
        {{R"({"status":0,"data":[]})"}, "got no usable reply"},
        {{R"({"status":5,"data":{}})"}, "was refused with"},
        {{"", 500}, "answered with HTTP status 500"},
        {{R"({"status":0,"data":{}})", 200, CutShort}, "no answer from"},
        {{"", 200, Silent}, "no answer from"},
    };
    // ApiUrl still names the fixture's own server, which would answer properly. The expected
    // failures therefore also show that AdminApiUrl is the address in use.
    settings.Set("AdminApiUrl", backend.Url("/portal/api"));
    for (const auto& [answer, expected] : cases) {
        backend.On("", answer);
        // A silent backend is waited for as little as may be; any other answers however slowly a
        // loaded machine brings it.
        settings.Set("AdminTimeOut", answer.manner == Silent ? 1 : 600);
        for (const char* command : {"publish", "get-user 1"}) {
            EXPECT_NE(Admin(command), 0) << command << ": " << answer.body;
            EXPECT_THAT(Result(), testing::AllOf(testing::StartsWith("snuggery-admin: "),
                                                 HasSubstr(expected)))
                << command;
        }
    }
    // Asked once after all the cases: an empty list means that no request at all, with or without
    // the token, went to the other host.
    EXPECT_THAT(otherHost.Requests(), testing::IsEmpty());
    EXPECT_THAT(backend.Requests("/again"), testing::IsEmpty());
}

TEST_F(AdminToolTest, ATimeOutThatWouldMeanNoneIsRefusedAndAWeakTokenWarnedOf) {
    // The bounds are 1 second and one day, 24 * 3600 = 86400. The values 0, 0.5 and -3 lie below
    // them and 1e6 lies above.
    for (const double seconds : {0.0, 0.5, -3.0, 1e6}) {
        settings.Set("AdminTimeOut", seconds);
        EXPECT_NE(Admin("get-user 1"), 0) << seconds;
        EXPECT_EQ(Result(),
                  "snuggery-admin: settings: AdminTimeOut must be from 1 to 86400 seconds");
    }
    // A part of a second counts, and leaves a loaded machine all the time that it needs.
    settings.Set("AdminTimeOut", 86399.5);
    // 86399.5 is just inside the upper bound, so the command gets as far as the backend, which
    // knows no user 1.
    EXPECT_NE(Admin("get-user 1"), 0);
    EXPECT_THAT(Result(), HasSubstr("UserNotExist"));
    EXPECT_THAT(printed, HasSubstr("snuggery-admin: warning: the access token is weak"));

    // This token is long and mixed, so no warning comes although the backend refuses it. Strength
    // is judged apart from whether the token is the right one.
    EXPECT_NE(Admin("get-user 1", "SNUGGERY_ADMIN_TOKEN=0f3a9c2e7b1d48a6c5e09b7d2f4a8c31"), 0);
    EXPECT_THAT(Result(), HasSubstr("WrongCredential"));
    EXPECT_THAT(printed, Not(HasSubstr("warning")));
}

// The table of commands in docs/admin.md is what --help lists, word for word.
TEST_F(AdminToolTest, HelpNamesEveryCommandInTheWordsOfTheDocs) {
    // canonical follows links, so parent_path leads from the real place of the resources to the
    // docs beside them.
    const fs::path docs =
        fs::canonical(Resources::DefaultFolders().front()).parent_path() / "docs/admin.md";
    std::set<std::string> documented;
    bool isInTable = false;
    // Kept in a variable because the lines and cells below are views into it.
    const std::string text = ReadFile(docs).value();
    for (const std::string_view line : Split(text, '\n')) {
        // A second-level heading turns the flag on or off and any other line leaves it as it was,
        // so tables under other headings are not read.
        isInTable = line.starts_with("## ") ? line == "## Commands" : isInTable;
        if (isInTable && line.starts_with("| `")) {
            // A row with the name x in backquotes and the words "Does y" splits into an empty
            // cell, the name, the words and the rest, hence the cells 1 and 2. The substr drops
            // the first and the last character, the backquotes, and the entry becomes "x Does y".
            const std::vector<std::string_view> cells = Split(line, '|');
            documented.insert(fmt::format("{} {}",
                                          Trim(cells.at(1)).substr(1, Trim(cells[1]).size() - 2),
                                          Trim(cells.at(2))));
        }
    }
    EXPECT_EQ(Admin("--help"), 0);
    std::set<std::string> listed;
    bool isInList = false;
    for (const std::string_view line : Split(printed, '\n')) {
        if (isInList && line.starts_with("  ")) {
            const std::string_view entry = Trim(line);
            // The name ends at the first double space: "a b  Does y" gives "a b" and "Does y",
            // however wide the padding is. For an entry without such a gap, the second substr
            // throws and the test fails.
            const size_t gap = entry.find("  ");
            listed.insert(fmt::format("{} {}", entry.substr(0, gap), Trim(entry.substr(gap))));
        }
        // Set after the line has been read, so that the heading is not taken for an entry. The
        // first line without the indent ends the list.
        isInList = line.starts_with("Subcommands:") || (isInList && line.starts_with("  "));
    }
    // Two empty sets would be equal, so a table that was not found must not count as a match.
    EXPECT_FALSE(documented.empty());
    EXPECT_EQ(listed, documented);
    EXPECT_THAT(printed, HasSubstr("AdminTimeOut is in seconds"));
}

TEST_F(AdminToolTest, AResultThatCannotBeWrittenIsAFailure) {
    // Stores a build first, so that current-build has a result to write.
    ASSERT_EQ(Admin("upload-wip"), 0) << printed;
    // Started without Admin because the output has to go to /dev/full, where every write fails for
    // lack of space. The message is still expected in the text that RunToEnd gives back.
    const auto [status, told] =
        RunToEnd({(Resources::ProgramFolder() / "snuggery-admin").string(), "current-build",
                  "--settings", folder.Write("settings.json", settings.Dump()).string(),
                  "--content", (folder.Path() / "content").string()},
                 {.environment = {fmt::format("SNUGGERY_ADMIN_TOKEN={}", kAdminToken)},
                  .output = "/dev/full"});
    EXPECT_TRUE(status && !HasExited(status));
    EXPECT_THAT(told, HasSubstr("snuggery-admin: the result could not be written: No space left"));
}

// At most sixty requests go out a second, so that a hundred and fifty take over two.
TEST_F(AdminToolTest, ALongTranslationShowsHowItIsGettingOn) {
    // Emptied so that the dialogs alone have texts to translate: 150 rows with one missing
    // language each make the 150 of the result.
    for (const char* table : {"items.jsonl", "quests.jsonl", "achivements.jsonl", "pets.jsonl"}) {
        WriteWholeFile(tables / table, "");
    }
    WriteWholeFile(tables / "languages.jsonl",
                   "{\"id\":0,\"code\":\"en\"}\n{\"id\":1,\"code\":\"es\"}");
    std::string dialogs;
    for (int id = 0; id < 150; ++id) {
        // Doubled braces stand for single ones in fmt, so id 3 gives {"id":3,"name":{"en":"Text
        // 3"}}.
        dialogs += fmt::format("{{\"id\":{},\"name\":{{\"en\":\"Text {}\"}}}}\n", id, id);
    }
    WriteWholeFile(tables / "dialogs.jsonl", dialogs);
    ScriptedPeer service;
    service.On("/v2", PeerAnswer{R"({"data":{"translations":[{"translatedText":"Texto"}]}})"});
    settings.Set("TranslationApiUrl", service.Url("/v2"));

    EXPECT_EQ(Admin("translate"), 0) << printed;
    EXPECT_EQ(Result(), "Saved 150 translations in " + tables.string());
    // The number in the progress line depends on the moment it is printed, so only the shape of
    // the line is fixed.
    EXPECT_THAT(printed, testing::ContainsRegex("\n[0-9]+ translated, 0 failed\n"));
}

TEST_F(AdminToolTest, AFillWithAFailingRequestSavesTheRestAndFails) {
    for (const char* table : {"items.jsonl", "quests.jsonl", "achivements.jsonl"}) {
        WriteWholeFile(tables / table, "");
    }
    WriteWholeFile(tables / "languages.jsonl", R"({"id":0,"code":"en"}
{"id":1,"code":"es"}
{"id":2,"code":"vi"})");
    WriteWholeFile(tables / "dialogs.jsonl", R"({"id":0,"name":{"en":"Hello","es":"Hola"}}
{"id":1,"name":{"en":"Broken"}})");
    WriteWholeFile(tables / "pets.jsonl",
                   R"({"id":0,"speed":9,"name":{"en":"Pip"},"description":{"en":"Small"}})");
    ScriptedPeer service;
    // Answers with the target and the text joined, such as "vi:Hello", so that each saved text
    // shows which request it came from. One pair alone is refused.
    service.On("/v2", [](const PeerRequest& request) {
        const Json asked = Json::Parse(request.body).value();
        const std::string text = asked["target"].AsString() + ":" + asked["q"].AsString();
        return text == "es:Broken" ? PeerAnswer{R"({"error":{"code":403}})", 403}
                                   : PeerAnswer{R"({"data":{"translations":[{"translatedText":")" +
                                                text + "\"}]}}"};
    });
    settings.Set("TranslationApiUrl", service.Url("/v2"));

    EXPECT_NE(Admin("translate", "SNUGGERY_LOG=1"), 0);
    // The first dialog lacks vi, the second lacks es and vi, and the pet's description lacks both,
    // which makes 5. The pet's name is copied and never asked for.
    EXPECT_EQ(Result(), "snuggery-admin: 1 of 5 translations failed; the other 4 are saved");
    EXPECT_EQ(service.Requests().at(0).path, "/v2?key=translation-key");
    // The failed language is left out of the row and not stored empty, so that the next run can
    // tell that it is still missing.
    EXPECT_EQ(ReadFile(tables / "dialogs.jsonl"),
              R"({"id":0,"name":{"en":"Hello","es":"Hola","vi":"vi:Hello"}}
{"id":1,"name":{"en":"Broken","vi":"vi:Broken"}})");
    EXPECT_EQ(ReadFile(tables / "pets.jsonl"),
              R"({"id":0,"speed":9,"name":{"en":"Pip","es":"Pip","vi":"Pip"},)"
              R"("description":{"en":"Small","es":"es:Small","vi":"vi:Small"}})");

    service.On("/v2", PeerAnswer{R"({"data":{"translations":[{"translatedText":"Roto"}]}})"});
    EXPECT_EQ(Admin("translate"), 0) << printed;
    EXPECT_EQ(service.Requests().back().body,
              R"({"model":"nmt","format":"text","source":"en","target":"es","q":"Broken"})");
    // Five requests of the first run and one for the text that had failed. What was saved is not
    // asked for again.
    EXPECT_EQ(service.Requests().size(), 6u);

    const std::optional<std::string> stamp = ReadFile(tables / "publication.json");
    EXPECT_EQ(Admin("translate"), 0) << printed;
    EXPECT_EQ(Result(), "Saved 0 translations in " + tables.string());
    EXPECT_EQ(ReadFile(tables / "publication.json"), stamp) << "with nothing saved";
}

}  // namespace
}  // namespace snug
