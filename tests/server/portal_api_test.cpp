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

}  // namespace
}  // namespace snug
