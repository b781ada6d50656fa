/*
 * Tests the admin code within the test's own process: uploads, replies and downloads of the
 * manager, the log of the translation helper, the built configuration files, the test scene and
 * the order of turns. The fixture points one manager at a scripted peer. A test scripts an answer,
 * starts a call and lets frames pass, because the callbacks come during those frames, and then
 * compares what was heard, sent or logged.
 */
#include "admin/api/admin_api_manager.h"
#include "admin/configuration_files.h"
#include "admin/harness/test_manager.h"
#include "admin/harness/turn_sorter.h"
#include "admin/translation/google_helper.h"
#include "backend/tarn_engine.h"
#include "game/tables/game_configuration_holder.h"
#include "platform/core/resources.h"
#include "platform/io/gzip.h"
#include "support/game_test.h"
#include "support/scripted_peer.h"

namespace snug {
namespace {

class AdminClientTest : public RuntimeTest {
protected:
    // All fields are filled in before the first frame passes, so the manager never runs a frame
    // without an address or a token.
    AdminClientTest() {
        manager.ApiUrl = peer.Url("/portal/api");
        manager.ApplicationKey = "app";
        manager.Username = "mai";
        manager.AccessToken = "the-token";
        manager.dataFolder = folder.Path();
        Frames();
    }

    ScriptedPeer peer;
    // Only a reference: the component belongs to the object created here, not to the fixture.
    AdminApiManager& manager = Object::Create("Admin").Add<AdminApiManager>();
};

TEST_F(AdminClientTest, PublishingSendsTheZippedFileWithThePlainFilesChecksum) {
    // The constant begins with a separator, as it is appended to a folder's path elsewhere.
    // Stepping over that character makes it a path relative to the folder.
    folder.Write(kPublishedConfigurationFile + 1, "123456789");
    peer.On("", PeerAnswer{R"({"status":0,"data":{"ConfigBuild":{"Increment":4}}})"});
    int increment = 0;
    manager.PublishConfiguration([&](const auto& build) { increment = build.Increment; });
    Frames(2);
    EXPECT_EQ(increment, 4);

    const PeerRequest sent = peer.Requests("/portal/api/app/mai/UploadConfiguration").at(0);
    EXPECT_EQ(sent.Part("AccessToken").bytes, "the-token");
    EXPECT_EQ(sent.Part("Status").bytes, "1");
    // The CRC-32 of the nine plain characters, 0xCBF43926 in decimal. A checksum taken over the
    // zipped bytes would differ.
    EXPECT_EQ(sent.Part("Checksum").bytes, "3421780262");
    // The file is the last part of the form, behind the plain fields.
    const HttpFormPart& file = sent.form.back();
    EXPECT_EQ(file.name + " " + file.fileName + " " + file.contentType,
              "UploadedFile tmp application/zip");
    EXPECT_EQ(Gunzip(file.bytes), "123456789");
    EXPECT_FALSE(WasLogged("the-token"));
}

// All three callbacks append to the same string, so a reply that set off two of them would fail as
// well as one that set off none. Status 0 with data is a success, and another number with data is
// passed on, as with 5. A reply without data or without a readable status gives -1, and an HTTP
// error ends as a time-out.
TEST_F(AdminClientTest, EachReplyEndsInOneOutcome) {
    AllowErrors("HTTP status 500");
    AllowErrors("timeout Try");
    const std::pair<PeerAnswer, const char*> cases[] = {{{R"({"status":0,"data":{}})"}, "ok"},
                                                        {{R"({"status":0})"}, "-1"},
                                                        {{R"({"status":5,"data":{}})"}, "5"},
                                                        {{R"({"status":5})"}, "-1"},
                                                        {{R"({"status":"no","data":{}})"}, "-1"},
                                                        {{""}, "-1"},
                                                        {{"<html>"}, "-1"},
                                                        {{"", 500}, "timeout"}};
    for (const auto& [answer, expected] : cases) {
        std::string heard;
        peer.On("", answer);
        manager.SendApi(AdminApi::BaseRequest(),
                        ApiCall::For<BaseResponse>(
                            "Try", [&](auto&) { heard += "ok"; },
                            [&](int status, auto*) { heard += std::to_string(status); },
                            [&] { heard += "timeout"; }, false));
        Frames(2);
        EXPECT_EQ(heard, expected) << answer.body;
    }
}

TEST_F(AdminClientTest, ADownloadMustBeGzip) {
    peer.On("/good.gz", PeerAnswer{Gzip("text")});
    peer.On("/bad.gz", PeerAnswer{"text"});
    std::string heard;
    // The last address has no scripted answer and must end in the error callback, just like the
    // plain text that is not gzip.
    for (const char* url : {"/good.gz", "/bad.gz", "/missing.gz"}) {
        manager.Start(manager.DownloadFromWeb(
            url, [&](const std::string& text) { heard += text; }, [&] { heard += " error"; }));
        Frames(2);
    }
    EXPECT_EQ(heard, "text error error");
}

TEST_F(AdminClientTest, ATranslationThatTimesOutKeepsTheKeyOutOfTheLog) {
    ExpectError("www is null or have error");
    peer.On("", {.manner = PeerAnswer::Manner::Silent});
    // Scales the time-out down so far that the silent peer is given up within the two frames
    // below.
    HttpClient::Get().SetTimeoutScale(0.0001);
    GoogleHelper& helper = Object::Create("Translation").Add<GoogleHelper>();
    helper.TranslationApiUrl = peer.Url("/v2?key=the-key");
    helper.TranslateMeExample("", "", [](auto&) { ADD_FAILURE(); });
    Frames(2);
    // Without this line in the log, the missing key would prove nothing.
    EXPECT_TRUE(WasLogged("Api call is timeout"));
    EXPECT_FALSE(WasLogged("the-key"));
}

TEST(ConfigurationFiles, TheBuildPutsOneHolderAtBothPaths) {
    // The value call throws when the first file is missing, so two absent files can't count as
    // equal. Comparing inside EXPECT_TRUE keeps both contents out of a failure's message.
    EXPECT_TRUE(ReadFile(BuiltContentFolder().string() + kPublishedConfigurationFile).value() ==
                ReadFile(GameConfigurationHolder::FileIn(BuiltContentFolder())));
}

using TestSceneTest = GameTest;

TEST_F(TestSceneTest, LogsInByItself) {
    options.scene = "Test";
    Launch();
    EXPECT_TRUE(PlayUntil([] { return TarnEngine::instance->IsLogin(); }));
    Do("tap SearchClanClick");
    // The scene already has a TestManager. Adding a second one makes its object go away, which the
    // Ref shows by turning false.
    Ref<Object> copy = &Object::Create("Copy");
    copy->Add<TestManager>();
    EXPECT_FALSE(copy);
}

// The values are texts but are compared as numbers, since as text "10" would come before "2.5". A
// result of 1 puts the first table behind the second, and "3" and "3.0" are equal. A value that is
// not text throws.
TEST(TurnSorter, PutsTheLargestNumberFirst) {
    const auto table = [](Json value) { return Json::Object({{"value", value}}); };
    EXPECT_EQ(TurnSorter::Compare(table("2.5"), table("10")), 1);
    EXPECT_EQ(TurnSorter::Compare(table("10"), table("2.5")), -1);
    EXPECT_EQ(TurnSorter::Compare(table("3"), table("3.0")), 0);
    EXPECT_THROW(TurnSorter::Compare(table(3), table("3")), JsonError);
}

}  // namespace
}  // namespace snug
