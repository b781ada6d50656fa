/*
 * Pins down the contract between the engine's calls and the backend: the exact fields and their
 * order in requests, and which part of a reply reaches the caller. Most tests call an operation on
 * a logged-in engine and compare the recorded request or the collected callbacks. The last two
 * tests cover runtime parameters, local caches and the plain conversions and checks of ApiUtils.
 */
#include "backend/api/api_error_code.h"
#include "backend/api/api_utils.h"
#include "backend/cache/tarn_cache_helper.h"
#include "backend/records/leaderboard_records.h"
#include "backend/tarn_adaptor.h"
#include "model/records/application_data.h"
#include "model/records/player_match.h"
#include "platform/gfx/picture.h"
#include "support/engine_test.h"

namespace snug {
namespace {

using FacadeTest = ScriptedEngineTest;

// The expected texts are compared whole, so a renamed field, another order or a changed default
// shows up here. Calls without an event send the zero board, and those given the boss send its id,
// type, clan and running number.
TEST_F(FacadeTest, EachOperationSendsItsFieldsInOrder) {
    StartLoggedIn();
    EventObject boss;
    boss.event_id = 7;
    boss.event_type = GameEventType::Clan;
    boss.clan_id = "3";
    boss.running_number = 2;
    PlayerMatch match;
    // Large enough to show how the number is written in the request: in exponent form, as
    // 6.379888E+17.
    match.timestamp = 637'988'800'000'000'000;
    const std::string plainBoard = R"("EventId":0,"EventType":0,"ClanId":"0","RunningNumber":0})";
    const std::string bossBoard = R"("EventId":7,"EventType":1,"ClanId":"3","RunningNumber":2})";

    engine->SetLeaderBoardScore("42", "Game3", 12);
    EXPECT_EQ(
        LastFields("/UpdateUserLeaderboard"),
        R"({"OtherUserId":"42","LeaderboardDatas":[{"id":"","user_id":"","attr_name":"Game3",)"
        R"("attr_value":"12","attr_type":"Leaderboard"}],)" +
            plainBoard);
    // The board's name is built from the event, EventObject_7. The data is a single object here,
    // while the update above sends a list with one entry.
    TarnEngine::AddLeaderBoardInTarn("42", boss, 5, {});
    EXPECT_EQ(LastFields("/AddUserLeaderboard"),
              R"({"OtherUserId":"42","LeaderboardDatas":{"id":"","user_id":"",)"
              R"("attr_name":"EventObject_7","attr_value":"5","attr_type":"Leaderboard"},)" +
                  bossBoard);
    // One limit of 20 fills both limits of the request. Without a limit given, as in the next
    // call, they are 50 and 10.
    engine->GetNearByLeaderBoards(boss, SortType::Descendent, 20, {});
    EXPECT_EQ(LastFields("/GetLeaderBoard"),
              R"({"DataName":"EventObject_7","SortMethod":2,"SelectOption":"NearByOnly",)"
              R"("TopLimit":20,"NearByLimit":20,)" +
                  bossBoard);
    // The board's name is put together from the record's type and the field name.
    engine->GetLeaderBoardFromObject(Purse(), "coins", {}, 0);
    EXPECT_EQ(LastFields("/GetLeaderBoard"),
              R"({"DataName":"Field_Purse_coins_0","SortMethod":1,"SelectOption":"Both",)"
              R"("TopLimit":50,"NearByLimit":10,)" +
                  plainBoard);
    engine->GetLeaderBoardByZone({"a", "b"}, "c", 7, GameEventType::Clan, "3", 2, 9, {});
    EXPECT_EQ(LastFields("/GetLeaderBoardByZone"),
              R"({"ReferenceEventNames":["a","b"],"UserEventName":"c","Limit":9,)" + bossBoard);
    engine->SearchUser<Purse>("Mai", "fullname", {}, 25);
    EXPECT_EQ(LastFields("/SearchUser"), R"({"Keyword":"Mai","SearchField":"fullname",)"
                                         R"("DataName":"snuggery_Purse","Limit":25,"Page":1})");
    // The sender is not passed in: SenderId is the logged-in user 42. The enums travel as numbers,
    // 1 for the private message and 4 for the content type.
    engine->SendMessage("1,2", MessageType::PrivateMessage, "T", "B", ContentType::KickedOutClan,
                        "i", "o");
    EXPECT_EQ(LastFields("/SendMessage"),
              R"({"ReceiverIds":"1,2","SenderId":"42","MessageType":1,"Message":"B","Title":"T",)"
              R"("ContentType":4,"ImageUrl":"i","OtherDetails":"o"})");
    engine->AdminSaveApplicationDataToServer({}, "admin", {});
    EXPECT_EQ(LastFields("/UpdateApplicationData"),
              R"({"ApplicationDatas":[],"OrvoAdminToken":"ElcOG10="})");
    // The token has to be in the request but must not appear in the log.
    EXPECT_FALSE(WasLogged("ElcOG10="));
    TarnAdaptor::SaveMatchInfo("s1", match, 4);
    EXPECT_THAT(LastFields("/AddGameUserEventHistory"),
                testing::EndsWith(
                    R"("TimestampFloat":"6.379888E+17","UserList":[],"MaxHistoryRecords":4})"));
    // A fixed digest for a request with nothing but a name. It changes if what goes into the hash
    // changes, which would also break whatever is stored or looked up by it.
    EXPECT_EQ(GetLeaderBoardRequest("exp").RequestHash(), "ee36e50d60748ad0bd0a8c33fd3c75f5");
}

TEST_F(FacadeTest, CallersGetTheirPartOfTheReply) {
    StartEngine();
    std::optional<ApiErrorCode> refusal;
    // Without a login the failure callback has already run when the call returns, since no frame
    // is played before the check.
    TarnAdaptor::GetUserStatPoint("1", {}, [&](ApiErrorCode code) { refusal = code; });
    EXPECT_EQ(refusal, ApiErrorCode::UserNotLogin);

    ASSERT_TRUE(LogIn());
    Answer("/AddUserLeaderboard", R"({"score":30})");
    Answer("/GetUserDataByUserList", R"({"UserDatas":[{"user_id":"1","attr_value":"{\"coins\":4}"},
                                                     {"user_id":"2","attr_value":"broken"}]})");
    // A sorted set, so the order in which the replies arrive does not matter.
    std::set<std::string> got;
    engine->SetLeaderBoardScore("42", "exp", 12,
                                [&](int n) { got.insert(fmt::format("set {}", n)); });
    engine->AddLeaderBoardScore("42", "exp", 1,
                                [&](int n) { got.insert(fmt::format("sum {}", n)); });
    engine->GetUserData<Purse>(std::vector<std::string>{"1", "2"}, [&](const auto& purses) {
        for (const auto& [id, purse] : purses) {
            // The second user's value cannot be read as a purse. The entry is still delivered, but
            // empty, and -1 makes that visible.
            got.insert(fmt::format("{} has {}", id, purse.value_or(Purse(-1)).coins));
        }
    });
    Play(2 * kTick);
    // Setting reports the score that was set, 12. Adding reports the backend's total, 30, and not
    // a sum worked out from the 1 that was sent.
    EXPECT_THAT(got, testing::ElementsAre("1 has 4", "2 has -1", "set 12", "sum 30"));
}

TEST_F(FacadeTest, AnUploadIsAFormAndOnlyAnAddressMakesAnAvatar) {
    StartLoggedIn();
    const Picture picture(2, 2);
    // The second reply succeeds but names no address, so the avatar of the first round must stay
    // as it is.
    for (const char* reply : {R"({"UploadedURL":"/files/me.png"})", "{}"}) {
        Answer("/UploadFile", reply);
        engine->UploadAvatar(picture);
        Play(2 * kTick);
        EXPECT_EQ(engine->GetUser()->avatar, "/files/me.png");
    }
    // Taking the first request with at() makes the test fail with an exception if nothing was
    // uploaded.
    const PeerRequest upload = peer.Requests("/api/snuggery/UploadFile").at(0);
    std::string names;
    for (const HttpFormPart& part : upload.form) {
        names += part.name + " ";
    }
    // The fields common to requests come first, then the user and last the file, whose bytes must
    // be the picture's PNG.
    EXPECT_EQ(names, "ApiVersion ApiKey UUID DeviceOS AppVersion GUID Token UserId UploadedFile ");
    EXPECT_EQ(upload.Part("UploadedFile").bytes, picture.ToPng());
}

// Reading converts where it can: 1 is given as "1", a word as the number 0, and a missing date as
// a default DateTime.
TEST_F(FacadeTest, ParametersConvertAndCachesComeBackAfterARestart) {
    StartEngine();
    RuntimeParameters& parameters = RuntimeParameters::GetInstance();
    parameters.SetParam("one", 1);
    parameters.SetParam("word", "abc");
    parameters.SetHashTableValue("table", "key", 5);
    EXPECT_EQ(parameters.GetStringValule("one"), "1");
    EXPECT_EQ(parameters.GetIntValule("word"), 0);
    EXPECT_EQ(parameters.GetParam<DateTime>("never"), DateTime());
    EXPECT_EQ(std::any_cast<int>(parameters.GetHashTableValue("table", "key")), 5);
    // "one" holds an int and not a table. Using it as a table throws and does not replace the
    // value.
    EXPECT_THROW(parameters.SetHashTableValue("one", "key", 5), std::bad_any_cast);
    TarnCacheHelper::SaveCacheData(7, "seven");
    TarnCacheHelper::SaveCacheDataRaw(Purse(3), "purse");

    StartEngine();
    EXPECT_EQ(TarnCacheHelper::GetCacheData<int>("seven"), 7);
    // Checked after the read above, so fetching a cached value must not leave it behind among the
    // runtime parameters.
    EXPECT_FALSE(RuntimeParameters::GetInstance().ExistKey("seven"));
    EXPECT_EQ(TarnCacheHelper::GetCacheDataRaw<Purse>("purse")->coins, 3);
}

// The last address has 200,000 letters before its @ sign. It must simply be refused, whatever its
// length costs the check.
TEST(ApiUtilsTest, ValidatesIdentitiesAndRunningNumbers) {
    for (const char* email : {"a.b-c@mail.example.com", "a@[10.0.0.1]"}) {
        EXPECT_TRUE(ApiUtils::IsValidEmail(email)) << email;
    }
    for (const std::string& text :
         {std::string("a@b"), std::string("a b@c.de"), std::string(200'000, 'a') + "@b.cc"}) {
        EXPECT_FALSE(ApiUtils::IsValidEmail(text));
    }
    EXPECT_TRUE(ApiUtils::IsValidAppleToken("123456." + std::string(32, 'f') + ".0001"));
    // A running number is the date written as digits: 2026 * 10000 + 4 * 100 + 15 = 20260415.
    EXPECT_EQ(ApiUtils::TimeToRunningNumber(TestStartTime()), 20260415);
    // 2024 is a leap year, so its 29 February converts back, to midnight local time. The same day
    // in 2023 does not exist and throws instead of sliding into March.
    EXPECT_EQ(ApiUtils::RunningNumberToDate(20240229).Format("dd HH", Zone::Local), "29 00");
    EXPECT_ANY_THROW(ApiUtils::RunningNumberToDate(20230229));
}

}  // namespace
}  // namespace snug
