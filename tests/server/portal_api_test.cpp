/*
 * Sends the admin operations over HTTP to a test server and checks both the reply and what the
 * server holds afterwards. Uploads go as multipart forms and the other operations as JSON, and
 * both carry the admin token that the fixture adds. The refusal tests send one bad value at a time
 * in an otherwise good request, then send a good one, so that a failure can only come from that
 * value. The last test looks at a clan through the game's own API while the admin operation
 * deletes its members.
 */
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
    // The checksum is taken over the plain text, while the file part carries the gzipped bytes. A
    // caller passes `checksum` only to send one that doesn't match; otherwise the right one goes
    // along, and a refusal is then about the content.
    Json Upload(const std::string& configuration, std::optional<int64_t> checksum = {}) {
        const std::vector<HttpFormPart> form = {
            {"AccessToken", TestServer::kAdminToken},
            {"ConfigurationName", "GameConfig_GameConfigurationHolder"},
            {"Status", "1"},
            {"Checksum", std::to_string(checksum.value_or(Crc32(configuration)))},
            {"UploadedFile", Gzip(configuration), "tmp", "application/zip"}};
        return PostForJson(HttpRequest::PostForm(Url("UploadConfiguration"), form));
    }

    // `fields` is a copy, so the token that is added here never ends up in the caller's list,
    // which may be used for several requests.
    Json Send(const std::string& operation, Json::Members fields) {
        fields.emplace_back("AccessToken", TestServer::kAdminToken);
        return PostForJson(HttpRequest::PostJson(Url(operation), Json::Object(fields).Dump()));
    }

    std::string Url(const std::string& operation) {
        return server->AdminApiUrl() + "/snuggery/admin/" + operation;
    }

    // The test framework builds a new fixture for each test, so no configuration, player or clan
    // carries over from one to the next.
    TestServer server;
};

TEST_F(PortalApiTest, AConfigurationThatIsNoJsonObjectIsNotStored) {
    // Text that doesn't parse, an array that parses but is no object, and an object that is cut
    // off each fail for a different reason and must get the same answer.
    for (const char* text : {"not json", "[1,2]", "{\"Incremental\":", ""}) {
        const Json reply = Upload(text);
        EXPECT_EQ(reply["status"], static_cast<int>(ApiErrorCode::DataIntegrityFailed)) << text;
        EXPECT_THAT(reply["error"].AsString(), HasSubstr("not a JSON object")) << text;
    }
    // Nothing else was uploaded under this name, so a status other than 0 shows that none of the
    // refused texts was kept.
    EXPECT_NE(Send("GetCurrentBuildConfiguration",
                   {{"ConfigurationName", "GameConfig_GameConfigurationHolder"}})["status"],
              0);
    EXPECT_EQ(Upload(R"({"Incremental":3})")["status"], 0);
}

// Each is refused, naming its field, and leaves the store as it was.
TEST_F(PortalApiTest, ValuesAreCheckedBeforeAnyIsStored) {
    WireClient ann(server->ApiUrl(), "ann's phone");
    ASSERT_EQ(ann.Login(), 0);
    const Json::Members user = {{"UserId", ann.user.id}};
    // Both lists are taken by value: `user` stays as it is and can start the next case too.
    const auto with = [&](Json::Members fields, Json::Members more) {
        fields.insert(fields.end(), more.begin(), more.end());
        return fields;
    };
    const auto rows = [](const char* name, const char* value) {
        return Json::Array{Json::Object({{"attr_name", name}, {"attr_value", value}})};
    };
    const std::string longName(300, 'n');
    // Each case is an operation, its fields and the field that the error must name. A bad Version
    // value is reported as Version, not as attr_value, and "-4" is refused though it is a number.
    // Two rows that are each good alone but share the name Coins are reported as UserDatas, as
    // neither row is the wrong one.
    const std::tuple<const char*, Json::Members, const char*> cases[] = {
        {"AdminUpdateUserProfile", with(user, {{"IsTestUser", "yes"}}), "IsTestUser"},
        {"AdminUpdateUserProfile", user, "IsTestUser"},
        {"AdminUpdateUserData", with(user, {{"UserDatas", rows("Version", "soon")}}), "Version"},
        {"AdminUpdateUserData", with(user, {{"UserDatas", rows("Version", "-4")}}), "Version"},
        {"AdminUpdateUserData", with(user, {{"UserDatas", Json::Array()}}), "Version"},
        {"AdminUpdateUserData", with(user, {{"UserDatas", rows("a\nb", "1")}}), "UserDatas"},
        {"AdminUpdateUserData", with(user, {{"UserDatas", rows(longName.c_str(), "1")}}),
         "attr_name"},
        {"AdminUpdateUserData",
         with(user, {{"UserDatas",
                      Json::Array{Json::Object({{"attr_name", "Coins"}, {"attr_value", "1"}}),
                                  Json::Object({{"attr_name", "Coins"}, {"attr_value", "2"}})}}}),
         "UserDatas"},
        {"GetCurrentBuildConfiguration", {}, "ConfigurationName"},
    };
    // Taken after the login and before the first case, as a login may itself change the player.
    // The one comparison after the loop then covers every case.
    const std::string stored = server.FindUser(ann.user.id)->ToJson();
    for (const auto& [operation, fields, field] : cases) {
        const Json reply = Send(operation, fields);
        EXPECT_EQ(reply["status"], static_cast<int>(ApiErrorCode::MissingRequiredField))
            << operation << " " << Json::Object(fields).Dump();
        // The " is " after the name makes it match as a whole: an error on a longer name that
        // merely starts with the same letters would fail.
        EXPECT_THAT(reply["error"].AsString(), testing::StartsWith(std::string(field) + " is "));
    }
    EXPECT_EQ(server.FindUser(ann.user.id)->ToJson(), stored);

    // The form is built anew on each call, so a value replaced in one case is back to a good one
    // in the next.
    const auto upload = [&](const char* field, const std::string& value) {
        std::vector<HttpFormPart> form = {{"AccessToken", TestServer::kAdminToken},
                                          {"MaterialType", "Image"},
                                          {"UniqueName", "banner"},
                                          {"Overwrite", "False"},
                                          {"UploadedFile", "bytes", "tmp", "application/zip"}};
        // `field` must be the name of a part in the form, as the result of the search is used
        // without a check.
        std::ranges::find(form, field, &HttpFormPart::name)->bytes = value;
        return PostForJson(HttpRequest::PostForm(Url("UploadMaterial"), form));
    };
    for (const auto& [field, value] :
         std::initializer_list<std::pair<const char*, std::string>>{{"MaterialType", "Executable"},
                                                                    {"UniqueName", ""},
                                                                    {"UniqueName", longName},
                                                                    {"UniqueName", "two\nlines"},
                                                                    {"UniqueName", "\xff\xfe"},
                                                                    {"Overwrite", "maybe"}}) {
        EXPECT_EQ(upload(field, value)["error"].AsString(),
                  std::string(field) + " is missing or malformed");
    }
    // Puts in the value that is already there, which shows that the form is accepted when nothing
    // in it is changed.
    EXPECT_EQ(upload("MaterialType", "Image")["status"], 0);
    // The two checksums lie just outside the range of 32 unsigned bits, 0 to 4294967295: -1 is
    // below it and 1 << 32, which is 4294967296, is above. The shift needs the 64-bit type, as an
    // int can't hold the result.
    EXPECT_EQ(Upload("{}", -1)["error"].AsString(), "Checksum is missing or malformed");
    EXPECT_EQ(Upload("{}", int64_t{1} << 32)["error"].AsString(),
              "Checksum is missing or malformed");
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
    // Asks as a third player, who is in no clan and is still there once ann and bob are deleted.
    // The result is one text with the clan's status and its approved members, such as the status
    // followed by ", Leader bob", so one comparison also catches a member too many.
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
    // Bob was the only approved member left. The clan must still be found by its id, now inactive
    // and with no approved member listed.
    EXPECT_EQ(Send("DeleteUserForTest", {{"UserId", bob.user.id}})["status"], 0);
    EXPECT_EQ(clan(), inactive);
}

}  // namespace
}  // namespace snug
