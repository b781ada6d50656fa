#include <httplib.h>

#include "model/util/time_text.h"
#include "server/wire_client.h"
#include "support/server_process.h"

namespace snug {
namespace {

using enum ApiErrorCode;
using testing::HasSubstr;
using testing::Not;

class GameApiTest : public testing::Test {
protected:
    GameApiTest() {
        Clock::Simulate(TestStartTime());
        ann.Login();
    }

    WireClient LoggedIn(const std::string& deviceId) {
        WireClient client(server->ApiUrl(), deviceId);
        EXPECT_EQ(client.Login(), 0);
        return client;
    }

    // "rank:score" of each entry.
    static std::string Board(WireClient& client, const char* option, int limit, int sort = 2) {
        client.Send("GetLeaderBoard", {{"DataName", "exp"},
                                       {"SelectOption", option},
                                       {"SortMethod", sort},
                                       {"TopLimit", limit},
                                       {"NearByLimit", limit}});
        std::string text;
        for (const Json& entry : client.data["Leaders"].AsArray()) {
            text += entry["rank"].Dump() + ":" + entry["score"].Dump() + " ";
        }
        return text;
    }

    TestServer server;
    WireClient ann{server->ApiUrl(), "ann's phone"};
};

TEST_F(GameApiTest, ADeviceFindsItsAccountAgainAfterARestart) {
    EXPECT_EQ(ann.user.status, UserStatus::FIRST_LOGIN);
    EXPECT_EQ(ann.Push(3, "'); DROP TABLE users; --"), 0);
    server.Start();
    Clock::Advance(3 * 24 * 3600);

    EXPECT_EQ(ann.Send("GetMemberClans"), 0) << "its token is still good";
    User again = LoggedIn("ann's phone").user;
    EXPECT_EQ(again.id, ann.user.id);
    EXPECT_EQ(again.status, UserStatus::ACTIVE);
    EXPECT_EQ(again.user_ages, 3);
    EXPECT_EQ(again.GetUserData("snuggery_PlayerInfo"), "'); DROP TABLE users; --");
    EXPECT_NE(LoggedIn("another phone").user.id, ann.user.id);
}

TEST_F(GameApiTest, AnOvertakenPushChangesNothing) {
    ann.Push(10, "newer");
    EXPECT_EQ(ann.Push(9, "older"), 0);
    EXPECT_EQ(server.FindUser(ann.user.id)->GetUserData("snuggery_PlayerInfo"), "newer");
}

TEST_F(GameApiTest, RefusesBadRequestsAndChangesNothing) {
    WireClient bob = LoggedIn("bob's phone");
    ann.Push(1, "home");
    ann.Score(5);
    const std::string before = server.FindUser(ann.user.id)->ToJson();
    const auto rows = [](const char* name, const char* value) {
        return WireClient::Rows({UserData("exp", "9"), UserData(name, value)});
    };
    const Json good = rows("Version", "2");
    const std::tuple<const char*, Json::Members, ApiErrorCode> cases[] = {
        {"SearchUser", {}, ApiDoesNotExist},
        {"UpdateUserData", {{"UserDatas", good}, {"ApiKey", "00000000"}}, ApiKeyInvalid},
        {"UpdateUserData", {{"UserDatas", good}, {"Token", ""}}, SessionTokenInvalid},
        {"UpdateUserData", {{"UserDatas", good}, {"Token", bob.header["Token"]}}, WrongCredential},
        {"DeleteUserData", {{"Token", bob.header["Token"]}}, WrongCredential},
        {"DeleteUserData", {{"TargetUserId", bob.user.id}}, WrongCredential},
        {"UpdateUserLeaderboard",
         {{"LeaderboardDatas", good}, {"OtherUserId", bob.user.id}},
         WrongCredential},
        {"UpdateUserData", {}, MissingRequiredField},
        {"UpdateUserData", {{"UserDatas", "rows"}}, MissingRequiredField},
        {"UpdateUserData", {{"UserDatas", rows("Version", "two")}}, MissingRequiredField},
        {"UpdateUserLeaderboard",
         {{"LeaderboardDatas", rows("Game1", "lots")}},
         MissingRequiredField},
        {"UpdateUserLeaderboard",
         {{"LeaderboardDatas", good}, {"ClanId", std::string(100, '7')}},
         MissingRequiredField},
        {"UpdateProfile", {{"Fullname", "Ann"}, {"Phone", Json::Array()}}, MissingRequiredField},
        {"GetUserProfile", {{"ProfileId", "1 OR 1"}}, UserNotExist},
        {"UpdateMessageStatus", {{"MessageId", "1"}, {"Status", 2}}, MessageDoesNotExist},
        {"UploadFile", {}, MissingRequiredField}};
    for (const auto& [operation, fields, status] : cases) {
        EXPECT_EQ(ann.Send(operation, fields), status) << operation << Json(fields).Dump();
        EXPECT_TRUE(ann.data.IsObject());
    }
    for (const std::string& body :
         {std::string(100'000, '['), {""}, {"[]"}, {"{\"a\":\"\xFF\"}"}}) {
        EXPECT_EQ(PostForJson(HttpRequest::PostJson(ann.url + "Login", body))["status"], 1);
    }
    const Json huge = Json::Object({{"Fullname", std::string(9 << 20, 'x')}});
    Json request = ann.header;
    request.Merge(huge);
    EXPECT_NE(
        PostForJson(HttpRequest::PostJson(ann.url + "UpdateProfile", request.Dump()))["status"], 0);

    EXPECT_EQ(server.FindUser(ann.user.id)->ToJson(), before);
    EXPECT_EQ(Board(ann, "TopOnly", 9), "1:5 ");
}

TEST_F(GameApiTest, RefusesWhatCouldGrowWithoutBound) {
    httplib::Client client(server->Origin());
    const char* const path = "/default/check_time";
    EXPECT_EQ(client.Get(path, {{"Range", "bytes=0-,0-"}})->status, 400);
    EXPECT_EQ(client.Post(path, {{"Content-Encoding", "gzip"}}, "", "text/plain")->status, 400);
    EXPECT_EQ(client.Post(path, {{"Transfer-Encoding", "chunked"}}, "", "text/plain")->status, 400);

    const std::string form =
        "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n\r\n--B--\r\n";
    const auto statusOf = [&](const std::string& body) {
        const auto reply = client.Post(path, body, "multipart/form-data; boundary=B");
        return Json::Parse(reply->body).value()["status"].AsInt();
    };
    EXPECT_EQ(statusOf(form), 0);
    EXPECT_EQ(statusOf(form + std::string(9 << 20, 'x')), ErrorGeneric);
}

TEST_F(GameApiTest, SocialLoginsNeedToBeTrusted) {
    const Json::Members google{{"Email", "ann@example.com"}, {"EmailToken", "id-token"}};
    EXPECT_EQ(ann.Login("2", google), 0);
    EXPECT_EQ(ann.user.authentication_method + ann.user.email_token, "2id-token");
    EXPECT_EQ(server.FindUser(ann.user.id)->email_token, "");
    EXPECT_EQ(ann.Login("-1"), WrongCredential);

    server.settings.TrustSocialLogins = false;
    server.Start();
    EXPECT_EQ(ann.Login("2", google), WrongCredential);
    EXPECT_EQ(ann.Login("1", {{"FacebookId", "123456789012"}}), WrongCredential);
}

TEST_F(GameApiTest, AMergeHandsOnTheScoresAndEndsTheOldAccount) {
    ann.Score(7);
    WireClient social(server->ApiUrl(), "ann's phone");
    social.Login("1", {{"FacebookId", "123456789012"}});
    EXPECT_EQ(ann.Send("DeleteUserData", {{"TargetUserId", ann.user.id}}), 0);

    EXPECT_EQ(ann.Score(8), SessionTokenInvalid);
    EXPECT_EQ(Board(social, "TopOnly", 9), "1:7 ");
    EXPECT_EQ(social.data["Leaders"][0]["user_id"], social.user.id);
    EXPECT_EQ(social.Send("DeleteUserData"), 0);

    WireClient anew = LoggedIn("ann's phone");
    EXPECT_GT(anew.user.id, social.user.id);
    EXPECT_EQ(Board(anew, "TopOnly", 9), "");
}

TEST_F(GameApiTest, OthersSeeTheHouseAndNothingPersonal) {
    ann.Push(1, "the house");
    ann.Score(1);
    ann.Send("UpdateUserData", {{"UserDatas", WireClient::Rows({UserData("Version", "2"),
                                                                UserData("SocialId", "secret")})}});
    ann.Send("UpdateProfile", {{"Fullname", "Ann"},
                               {"Phone", "secret"},
                               {"Email", "secret"},
                               {"NotificationToken", "secret"}});

    WireClient bob = LoggedIn("bob's phone");
    for (const char* operation : {"GetUserProfile", "GetLeaderBoard"}) {
        ASSERT_EQ(bob.Send(operation, {{"DataName", "exp"}}), 0);
        EXPECT_THAT(bob.data.Dump(),
                    testing::AllOf(HasSubstr("the house"), HasSubstr("Ann"),
                                   Not(HasSubstr("secret")), Not(HasSubstr("ann's"))));
    }
}

TEST_F(GameApiTest, RanksTheTopAndThoseNearBy) {
    for (int i : {1, 2, 3, 4, 5, 6, 6}) {
        server->AddSampleUser(std::to_string(i), [i](const std::string&, Files&) {
            return SampleUser{.scores = {{"exp", i * 10}}};
        });
    }
    EXPECT_EQ(Board(ann, "NearByOnly", 2), "5:20 6:10 ");
    ann.Score(99);
    ann.Score(20);
    EXPECT_EQ(Board(ann, "TopOnly", 2), "1:60 2:50 ");
    EXPECT_EQ(Board(ann, "TopOnly", 1, 1), "1:10 ");
    EXPECT_EQ(Board(ann, "NearByOnly", 3), "5:20 6:20 7:10 ");
    EXPECT_EQ(Board(ann, "Both", 1), "1:60 6:20 ");
    for (const int wrong : {-1, 201}) {
        EXPECT_EQ(ann.Send("GetLeaderBoard", {{"DataName", "exp"}, {"TopLimit", wrong}}),
                  MissingRequiredField);
    }
    ann.Send("GetLeaderBoard", {{"DataName", "exp"}, {"EventId", 3}});
    EXPECT_EQ(ann.data["Leaders"].Size(), 0u);
}

TEST_F(GameApiTest, NamesAnUploadItself) {
    std::vector<HttpFormPart> form{{"UploadedFile", "\x89PNG picture", "../../evil.sh"}};
    for (const auto& [name, value] : ann.header.AsObject()) {
        form.push_back({name, value.AsString()});
    }
    const Json reply = PostForJson(HttpRequest::PostForm(ann.url + "UploadFile", form));
    const std::string path = reply["data"]["UploadedURL"].AsString();
    EXPECT_THAT(path, testing::MatchesRegex("/files/[0-9a-f]{32}\\.png"));

    HttpClient http;
    EXPECT_EQ(http.SendAndWait(HttpRequest::Get(server->Origin() + path)).body, "\x89PNG picture");
    EXPECT_EQ(http.SendAndWait(HttpRequest::Get(server->Origin() + "/files/..%2Fserver.db")).status,
              404);
}

TEST_F(GameApiTest, KeepsEventsAndDeliversMessagesUntilTheyAreRead) {
    WireClient stranger(server->ApiUrl(), "never logged in");
    const Json::Array events{Json::Object({{"eventName", "OpenStore"}})};
    EXPECT_EQ(stranger.Send("SendUserEventList", {{"EventList", events}}), 0);

    std::string id;
    server->WithStore([&](ServerStore& store) {
        EXPECT_EQ(store.application.Events().at(0).eventName, "OpenStore");
        id = store.accounts.AddMessage(ann.user.id, {});
    });
    ann.Login();
    EXPECT_EQ(ann.data["UserMessages"][0]["id"], id);
    ann.Send("UpdateMessageStatus", {{"MessageId", id}, {"Status", 2}});
    ann.Login();
    EXPECT_EQ(ann.data["UserMessages"].Size(), 0u);
}

TEST_F(GameApiTest, TellsTheTimeByTheClock) {
    Clock::Advance(3600);
    const std::string url = server->Origin() + "/default/check_time";
    EXPECT_EQ(PostForJson(HttpRequest::Get(url))["timestamp"], UtcTimeTextNow());
    EXPECT_EQ(PostForJson(HttpRequest::PostJson(url, "{}"))["timestamp"], UtcTimeTextNow());
    EXPECT_ANY_THROW(DevServer(server.folder.Path(), server.settings, server->Port()));
}

TEST(ServerProgram, AnAcknowledgedWriteSurvivesBeingKilled) {
    ServerProcess server;
    WireClient client(server.ApiUrl(), "phone");
    client.Login();
    EXPECT_EQ(client.Push(1, "kept"), 0);

    server.Start();
    WireClient again(server.ApiUrl(), "phone");
    again.Login();
    EXPECT_EQ(again.user.GetUserData("snuggery_PlayerInfo"), "kept");
}

}  // namespace
}  // namespace snug
