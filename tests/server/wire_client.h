#pragma once

#include <functional>

#include "backend/api/api_error_code.h"
#include "model/util/cipher.h"
#include "platform/io/digest.h"
#include "platform/io/http.h"
#include "support/test_server.h"

namespace snug {

// A backend that cannot answer within this fails the test rather than holding it.
constexpr int kWireSeconds = 20;

inline Json PostForJson(HttpRequest request) {
    request.timeoutSeconds = kWireSeconds;
    return Json::Parse(HttpClient().SendAndWait(std::move(request)).body).value_or(Json());
}

// One device that speaks the backend's protocol by hand.
class WireClient {
public:
    WireClient(std::string apiUrl, const std::string& deviceId) : url(apiUrl + "/snuggery/") {
        header.Set("ApiVersion", "1.0");
        header.Merge(Json::Object(DeviceFields(deviceId)));
    }

    // The fields of the header that name the device, with the request key that goes with it.
    static Json::Members DeviceFields(const std::string& deviceId) {
        return {{"UUID", Hidden(deviceId)},
                {"ApiKey", Md5Hex(Hidden(deviceId) + "1.0").substr(0, 8)}};
    }

    static std::string Hidden(std::string_view text) {
        return Encipher(text, ReadSettings()["ApplicationSecretKey"].AsString());
    }

    // Gives the status, and keeps the reply's data.
    int Send(const std::string& operation, Json::Members fields = {}) {
        Json body = header;
        body.Merge(std::move(fields));
        const Json reply = PostForJson(HttpRequest::PostJson(url + operation, body.Dump()));
        data = reply["data"];
        return reply["status"].AsInt();
    }

    int Login(const std::string& method = "0", Json::Members fields = {}) {
        fields.emplace_back("AuthenticationMethod", Hidden(method));
        const int status = Send("Login", std::move(fields));
        if (status == 0) {
            user = BaseModel::CreateFromJSON<User>(data["User"].Dump()).value();
            header.Set("Token", data["Token"]);
            header.Set("UserId", Hidden(user.id));
        }
        return status;
    }

    static Json Rows(const std::vector<UserData>& rows) {
        return FieldToJson(FieldValue::Of(rows));
    }

    int Push(int version, const std::string& house) {
        return Send("UpdateUserData",
                    {{"UserDatas", Rows({UserData("snuggery_PlayerInfo", house),
                                         UserData("Version", std::to_string(version))})}});
    }

    int Score(int score) {
        return Send("UpdateUserLeaderboard",
                    {{"LeaderboardDatas", Rows({UserData("exp", std::to_string(score))})}});
    }

    std::string url;
    Json header;
    Json data;
    User user;
};

// A clan's help: an order that one player offers, a member's request for help, and the first
// player's answer to it.
struct ClanHelp {
    ClanHelp(WireClient& giver, WireClient& asker, const std::string& clanId) {
        EXPECT_EQ(giver.Send("AddGameTransferOrder", {{"OrderDetail", "{}"}}), 0);
        order = giver.data["Order"]["id"].AsString();
        EXPECT_EQ(
            asker.Send("AddClanTransferRequest", {{"ClanId", clanId}, {"RequestDetail", "{}"}}), 0);
        request = asker.data["ClanTransferRequest"]["id"].AsString();
        EXPECT_EQ(giver.Send("AddClanTransferResponse",
                             {{"RequestId", request}, {"ResponseDetail", "1"}}),
                  0);
        response = giver.data["ClanTransferRequest"]["responses"][0]["id"].AsString();
    }

    std::string order;
    std::string request;
    std::string response;
};

// One act that the backend must refuse, and the code that it must give for it.
struct Refusal {
    const char* what;
    std::function<int()> attempt;
    ApiErrorCode code;
};

// The attempt of a refusal that is one request.
inline std::function<int()> Sending(WireClient& by, std::string operation,
                                    Json::Members fields = {}) {
    return [&by, operation = std::move(operation), fields = std::move(fields)] {
        return by.Send(operation, fields);
    };
}

}  // namespace snug
