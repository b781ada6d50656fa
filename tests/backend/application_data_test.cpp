/*
 * Checks how the client merges application data items from the build, its own saved copy and the
 * server, and what it keeps when a source fails. A test first scripts its surroundings with calls
 * such as ShipItem, AddResource, Set and Answer, and then calls StartEngine, which reads them.
 * Calling StartEngine again within a test acts as a restart: the new engine finds what the former
 * one saved, while its call counts begin again. The later tests use the same pattern for the cloud
 * services, the ads and the reading of the settings.
 */
#include "backend/adaptors/firebase_adaptor.h"
#include "backend/adaptors/tarn_ads_helper.h"
#include "backend/engine/engine_settings.h"
#include "model/records/build_configuration_info.h"
#include "platform/gfx/picture.h"
#include "platform/io/save_store.h"
#include "support/engine_test.h"

namespace snug {
namespace {

// Adds one wait to the scripted engine. The wait ends on the engine's own loaded flag and not on
// an event, so a test that expects a refusal waits for "DataFailed" instead.
class ApplicationDataTest : public ScriptedEngineTest {
protected:
    // False means that the flag did not come up within the limit of 5, so callers assert on the
    // result before they read server values.
    bool AwaitServerData() {
        return PlayUntil([&] { return engine->IsFirebaseApplicationDataLoaded(); }, 5);
    }
};

// "Both" shows the order of precedence: it is 2 from the build, 20 once the server has answered,
// and still 20 after a restart whose fetch fails, because the saved copy outranks the build.
// "Local" is in no server reply and keeps its shipped 1.
TEST_F(ApplicationDataTest, ServerItemsWinLocalOnesSurviveAndBothAreThereOffline) {
    ShipItem("Local", "1");
    ShipItem("Both", "2");
    ShipItem("Typed", "3");
    ShipItem("Words", "many");
    AddResource("Data/Unlisted.txt", "shipped");
    Answer("/GetApplicationData", R"({"ApplicationDatas":[{"attr_name":"Both","attr_value":"20"},
        {"attr_name":"Typed","attr_value":"{\"coins\":30}","attr_type":"Purse"}]})");
    StartEngine();
    int reloads = 0;
    engine->AddApplicationDataReload([&] { ++reloads; });
    // Read before the server's answer has been taken in, so the shipped value must already be
    // there right after the start.
    EXPECT_EQ(engine->GetApplicationDataItemInt("Both"), 2);
    ASSERT_TRUE(AwaitServerData());
    // One more tick passes before the count is read, so a second reload during that tick would
    // fail the check.
    Play(kTick);
    EXPECT_EQ(reloads, 1);
    // The server's "Typed" value contains the word coins. Not finding it in the raw save shows
    // that the item list is not stored as plain text.
    EXPECT_THAT(*SaveStore::Get().LoadRaw("GameEngineApplicationData"),
                testing::Not(testing::HasSubstr("coins")));

    // The last argument is the status of the reply. With 1 the fetch fails, and the values below
    // can come only from the save and the build.
    Answer("/GetApplicationData", "{}", 1);
    StartEngine();
    ASSERT_TRUE(Await("DataFailed"));
    EXPECT_EQ(engine->GetApplicationDataItemInt("Local"), 1);
    EXPECT_EQ(engine->GetApplicationDataItemInt("Both"), 20);
    // The name exists but its type does not match, so the lookup gives 0 and not 20. "Words" below
    // gives 0 too, as "many" is not a number.
    EXPECT_EQ(engine->GetApplicationDataItemInt("Both", "OtherType"), 0);
    EXPECT_EQ(engine->GetApplicationDataItemInt("Words"), 0);
    // No item of this name was shipped or sent. The lookup falls back to the text of the resource
    // Data/Unlisted.txt.
    EXPECT_EQ(engine->GetApplicationDataItem("Unlisted"), "shipped");
    EXPECT_EQ(engine->GetApplicationDataItem<Purse>("Typed")->coins, 30);
    EXPECT_EQ(engine->GetApplicationDataByType<Purse>("Purse").size(), 1u);
}

// The server's holder stays at counter 1, below each shipped one. The second round is the delicate
// one: the build again has counter 2 but other text, so comparing counters alone would leave
// "first" in place of "mended".
TEST_F(ApplicationDataTest, AnUpdateBringsItsOwnTablesEvenUnderTheSameCounter) {
    Set("gameConfigText", "Data/GameConfig_GameConfigurationHolder");
    Answer("/GetApplicationData", R"({"ApplicationDatas":[
        {"attr_name":"GameConfig_GameConfigurationHolder","attr_value":"{\"Incremental\":1,}"}]})");
    for (const char* shipped :
         {R"({"Incremental":2,"Version":"first"})", R"({"Incremental":2,"Version":"mended"})",
          R"({"Incremental":3,"Version":"next"})"}) {
        AddResource("Data/GameConfig_GameConfigurationHolder.txt", shipped);
        StartEngine();
        // Checked before and after the server's answer, because both the saved holder of the
        // former round and the server's older one could displace the shipped text.
        EXPECT_EQ(engine->GetApplicationDataItem("GameConfig_GameConfigurationHolder"), shipped);
        ASSERT_TRUE(AwaitServerData());
        EXPECT_EQ(engine->GetApplicationDataItem("GameConfig_GameConfigurationHolder"), shipped);
    }
}

// The client keeps none of the build's holder, which the tables keep: it reads the file whenever
// it puts the build's holder in the place of an older one, so a later load finds what it holds
// then.
TEST_F(ApplicationDataTest, TheBuildsHolderIsReadFromItsFileAtEachLoad) {
    Set("gameConfigText", "Data/GameConfig_GameConfigurationHolder");
    Answer("/GetApplicationData", R"({"ApplicationDatas":[
        {"attr_name":"GameConfig_GameConfigurationHolder","attr_value":"{\"Incremental\":1,}"}]})");
    AddResource("Data/GameConfig_GameConfigurationHolder.txt",
                R"({"Incremental":2,"Version":"first"})");
    StartEngine();
    ASSERT_TRUE(AwaitServerData());
    int reloads = 0;
    // Added only after the first load has finished, so the count covers just the loads made in the
    // loop.
    engine->AddApplicationDataReload([&] { ++reloads; });
    for (const char* shipped :
         {R"({"Incremental":3,"Version":"next"})", R"({"Incremental":4,"Version":"last"})"}) {
        // The file changes while the engine runs, without a restart. GameConfigText must give the
        // new text at once, and the item follows with the next load.
        AddResource("Data/GameConfig_GameConfigurationHolder.txt", shipped);
        EXPECT_EQ(engine->GameConfigText(), shipped);
        // The count is never set back, so each round waits for it to pass the value it had before
        // its own load. Waiting for a fixed number would let the second round pass on the first
        // round's reload.
        const int before = reloads;
        engine->LoadApplicationDataFromServer(true);
        ASSERT_TRUE(PlayUntil([&] { return reloads > before; }, 5));
        EXPECT_EQ(engine->GetApplicationDataItem("GameConfig_GameConfigurationHolder"), shipped);
    }
}

// The reply only names a place to download from, and the download then goes wrong: the file is
// missing, empty or not gzip. The load must still report itself as finished, or a player would
// wait for data that never comes.
TEST_F(ApplicationDataTest, ADownloadThatFailsInAnyWayStillFinishesTheLoad) {
    AllowErrors("[GameData]");
    peer.On("/missing", PeerAnswer{"", 404});
    peer.On("/empty", PeerAnswer{""});
    peer.On("/plain", PeerAnswer{"not gzip"});
    for (const char* url : {"", "/missing", "/empty", "/plain"}) {
        // ToJson gives the record as text, and wrapping that text in Json and dumping it adds the
        // quotes and escapes. The record therefore travels as a string inside attr_value, not as a
        // nested object.
        BuildConfigurationInfo build;
        build.ConfigurationName = "Holder";
        build.UploadedURL = url;
        Answer("/GetApplicationData",
               R"({"ApplicationDatas":[{"attr_name":"GameEngine_BuildConfigurationLocation",)"
               R"("attr_value":)" +
                   Json(build.ToJson()).Dump() + "}]}");
        StartEngine();
        EXPECT_TRUE(AwaitServerData()) << url;

        // Of two fetches at once, only the second is refused.
        engine->LoadApplicationDataFromServer(true);
        // The expected count of 1 belongs to this refused call alone, so the failed download
        // before it must not have raised "DataFailed" as well.
        engine->LoadApplicationDataFromServer(true);
        Frames(2);
        EXPECT_EQ(engine->calls["DataFailed"], 1) << url;
    }
}

// With the flag set, values come from the cloud and the backend is not asked. Only listed keys are
// taken, and the list is split at commas with its spaces kept: the second entry is " B", so the
// value 6 stored under "B" is not found and reads as 0.
TEST_F(ApplicationDataTest, RemoteConfigurationGivesTheListedValuesAndIsGivenUpWhenItFails) {
    Set("useFirebaseApplicationData", true);
    Set("LocalCloud", *Json::Parse(R"({"RemoteConfig":
        {"FirebaseListOfRemoteConfigKeys":"A, B,C","A":5,"B":6}})"));
    StartEngine();
    ASSERT_TRUE(AwaitServerData());
    EXPECT_EQ(engine->GetApplicationDataItemInt("A"), 5);
    EXPECT_EQ(engine->GetApplicationDataItemInt("B"), 0);
    EXPECT_TRUE(Sent("/GetApplicationData").empty());

    // An empty cloud has no key list. The load fails, and the engine clears its flag and so gives
    // up this source.
    Set("LocalCloud", Json::Object());
    StartEngine();
    ASSERT_TRUE(Await("DataFailed"));
    EXPECT_FALSE(engine->useFirebaseApplicationData);
}

// The flag is tested before each request, so it must still be set after three refusals and be
// cleared by the fourth. Unlike the cloud without a key list above, one failure is not enough
// here.
TEST_F(ApplicationDataTest, AnUnavailableCloudIsAskedAgainAndGivenUpAtTheFourthRefusal) {
    ExpectError("Could not resolve all Firebase dependencies: UnavailableDisabled");
    Set("useFirebaseApplicationData", true);
    Set("LocalCloud", Json::Object({{"Available", false}}));
    StartEngine();
    for (int refusals = 0; refusals < 4; ++refusals) {
        EXPECT_TRUE(engine->useFirebaseApplicationData);
        engine->LoadApplicationDataFromServer(true);
        ASSERT_TRUE(Await("DataFailed"));
    }
    EXPECT_FALSE(engine->useFirebaseApplicationData);
}

TEST_F(ApplicationDataTest, TheCloudKeepsItsUserStoresAvatarsAndDeliversPushMessagesOnce) {
    Set("useFirebaseStorage", true);
    Set("LocalCloud", *Json::Parse(R"({"PushMessages":[{"title":"Update","body":"New pets!"}]})"));
    StartEngine();
    Play(kTick);
    const std::string token = engine->GetUser()->notification_token;
    StartEngine();
    // Messaging is set up once more on top of the restart, yet one message must arrive, not one
    // for each set-up.
    engine->SetupFirebaseMessaging();
    Play(2 * kTick);
    EXPECT_EQ(engine->GetUser()->notification_token, token);
    ASSERT_EQ(engine->pushes.size(), 1u);
    EXPECT_EQ(engine->pushes[0].body, "New pets!");
    const std::string log = LoggedText();
    // The first and the last match are at the same position only if the text occurs at most once,
    // so a second sign-in in the log would fail this.
    EXPECT_EQ(log.find("User signed in successfully"), log.rfind("User signed in successfully"));

    std::vector<std::string> urls;
    const auto note = [&](const std::string& url) { urls.push_back(url); };
    engine->UploadAvatar(Picture(2, 2), note);
    Frames(4);
    // A name that climbs out of its folder is refused, and the callback still runs, with an empty
    // address. The frames between the two uploads keep the results in this order.
    engine->Start(FirebaseAdaptor::UploadImage(Picture(2, 2), "../../escape.png", note));
    Frames(4);
    EXPECT_THAT(urls, testing::ElementsAre(engine->GetUser()->avatar, ""));
    // The file name is the user id 0, an underscore and 14 digits that begin with the test clock's
    // year.
    EXPECT_THAT(urls.at(0), testing::MatchesRegex(".*/snuggery/0_2026[0-9]{10}\\.png"));
}

TEST_F(ApplicationDataTest, AdsNeedAConfigurationAndACountryThatIsNotBlocked) {
    StartEngine();
    TarnAdsHelper::GetInstance().Initialize({}, {});
    EXPECT_FALSE(TarnAdsHelper::GetInstance().IsVideoAdsReady());
    EXPECT_EQ(TarnAdsHelper::GetInstance().GetVideoDistributor(), "");

    ShipItem("AdsUnitConfigurations", R"({"videoDistributor":1})");
    StartEngine();
    // The positive case needs both parts: the shipped configuration, whose distributor 1 is
    // reported as "Admob", and a country that is let through. VN gives ready ads and CN does not,
    // under the same configuration.
    TarnAdsHelper& ads = TarnAdsHelper::GetInstance();
    ads.Initialize({}, {});
    EXPECT_EQ(ads.GetVideoDistributor(), "Admob");
    for (const auto& [country, isReady] : {std::pair("", false), {"CN", false}, {"VN", true}}) {
        engine->GetUser()->country_code = country;
        EXPECT_EQ(ads.IsVideoAdsReady(), isReady) << country;
    }
}

TEST_F(ApplicationDataTest, ABadSettingIsNamed) {
    for (const auto& [name, value] : Json::Members{
             {"TimeOut", "soon"}, {"ApplicationSecretKey", ""}, {"TimeServers", Json::Array()}}) {
        // Each round starts again from the good settings and spoils a single entry, so the name in
        // the error can only be that of the spoilt one.
        Json settings = options.settings;
        settings.Set(name, value);
        EXPECT_THAT([&] { EngineSettings::Read(settings); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(name)));
    }
}

}  // namespace
}  // namespace snug
