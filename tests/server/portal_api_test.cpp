#include "platform/io/digest.h"
#include "platform/io/gzip.h"
#include "server/wire_client.h"
#include "support/test_server.h"

namespace snug {
namespace {

using testing::HasSubstr;

// The admin operations, as the admin tool sends them.
class PortalApiTest : public testing::Test {
protected:
    Json Upload(const std::string& configuration) {
        const std::vector<HttpFormPart> form = {
            {"AccessToken", TestServer::kAdminToken},
            {"ConfigurationName", "GameConfig_GameConfigurationHolder"},
            {"Status", "1"},
            {"Checksum", std::to_string(Crc32(configuration))},
            {"UploadedFile", Gzip(configuration), "tmp", "application/zip"}};
        return PostForJson(HttpRequest::PostForm(Url("UploadConfiguration"), form));
    }

    Json Send(const std::string& operation, Json::Members fields) {
        fields.emplace_back("AccessToken", TestServer::kAdminToken);
        return PostForJson(HttpRequest::PostJson(Url(operation), Json::Object(fields).Dump()));
    }

    std::string Url(const std::string& operation) {
        return server->AdminApiUrl() + "/snuggery/admin/" + operation;
    }

    TestServer server;
};

TEST_F(PortalApiTest, AConfigurationThatIsNoJsonObjectIsNotStored) {
    for (const char* text : {"not json", "[1,2]", "{\"Incremental\":", ""}) {
        const Json reply = Upload(text);
        EXPECT_EQ(reply["status"], static_cast<int>(ApiErrorCode::DataIntegrityFailed)) << text;
        EXPECT_THAT(reply["error"].AsString(), HasSubstr("not a JSON object")) << text;
    }
    EXPECT_NE(Send("GetCurrentBuildConfiguration",
                   {{"ConfigurationName", "GameConfig_GameConfigurationHolder"}})["status"],
              0);
    EXPECT_EQ(Upload(R"({"Incremental":3})")["status"], 0);
}

TEST_F(PortalApiTest, DeletingALeaderHandsTheClanOnOrClosesIt) {
    WireClient ann(server->ApiUrl(), "ann's phone");
    WireClient bob(server->ApiUrl(), "bob's phone");
    for (WireClient* player : {&ann, &bob}) {
        ASSERT_EQ(player->Login(), 0);
    }
    ASSERT_EQ(ann.Send("AddGameClan", {{"ClanName", "Owls"}}), 0);
    const std::string owls = ann.data["Clan"]["id"].AsString();
    ASSERT_EQ(bob.Send("SendJoinClanRequest", {{"ClanId", owls}}), 0);
    const auto clan = [&] {
        WireClient looker(server->ApiUrl(), "looker's phone");
        EXPECT_EQ(looker.Login(), 0);
        EXPECT_EQ(looker.Send("GetClanInfo", {{"ClanId", owls}, {"IncludeMemberInfo", true}}), 0);
        std::string shown = "status " + looker.data["Clan"]["status"].Dump();
        for (const Json& member : looker.data["Clan"]["clan_members"].AsArray()) {
            if (member["status"] == static_cast<int>(ClanMemberStatus::Approved)) {
                shown += ", " + member["role"].AsString() +
                         (member["user_id"].AsString() == bob.user.id ? " bob" : " someone");
            }
        }
        return shown;
    };
    const std::string active = "status " + std::to_string(static_cast<int>(ClanStatus::Active));
    const std::string inactive = "status " + std::to_string(static_cast<int>(ClanStatus::Inactive));

    EXPECT_EQ(Send("DeleteUserForTest", {{"UserId", ann.user.id}})["status"], 0);
    EXPECT_EQ(clan(), active + ", Leader bob");
    EXPECT_EQ(Send("DeleteUserForTest", {{"UserId", bob.user.id}})["status"], 0);
    EXPECT_EQ(clan(), inactive);
}

}  // namespace
}  // namespace snug
