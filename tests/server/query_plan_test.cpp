#include "server/wire_client.h"

namespace snug {
namespace {

using testing::IsEmpty;

// What only the backend's own settings and calendar fill: none of them grows with the players. A
// search by a part of a clan's name reads every clan, as nothing can be looked up by that.
bool IsSmall(std::string_view detail) {
    for (const char* table :
         {"application_data", "builds", "materials", "seasons", "season_origin", "clans"}) {
        if (detail == fmt::format("SCAN {}", table) ||
            detail.starts_with(fmt::format("SCAN {} ", table))) {
            return true;
        }
    }
    return false;
}

// Every request takes the one lock on the data, so one that reads a whole table stalls everyone.
TEST(QueryPlanTest, NoRequestOfTheGamesMixReadsAWholeTableThatGrowsWithThePlayers) {
    Clock::Simulate(TestStartTime());
    TestServer server;
    WireClient ann(server->ApiUrl(), "ann's phone");
    WireClient bob(server->ApiUrl(), "bob's phone");
    for (WireClient* player : {&ann, &bob}) {
        ASSERT_EQ(player->Login(), 0);
        ASSERT_EQ(player->Push(1, "house"), 0);
        ASSERT_EQ(player->Score(5), 0);
    }
    ASSERT_EQ(ann.Send("AddGameClan", {{"ClanName", "Owls"}}), 0);
    const std::string owls = ann.data["Clan"]["id"].AsString();
    const std::pair<const char*, Json::Members> mix[] = {
        {"GetUserProfile", {}},
        {"GetLeaderBoard", {{"DataName", "exp"}, {"SelectOption", "Both"}}},
        {"GetLeaderboardByUser", {{"LeaderboardUserId", "1"}}},
        {"AddUserStatPoint", {{"UserStatPoints", Json::Parse(R"([{"field_name": "p"}])").value()}}},
        {"GetUserStatPoint", {}},
        {"SendJoinClanRequest", {{"ClanId", owls}}},
        {"GetClanInfo", {{"ClanId", owls}, {"IncludeMemberInfo", true}}},
        {"GetMemberClans", {}},
        {"AddClanTransferRequest", {{"ClanId", owls}, {"RequestDetail", "{}"}}},
        {"GetClanTransferRequests", {{"ClanId", owls}}},
        {"GetClanTransferRequestByUser", {}},
        {"GetClanTransferResponsesByUser", {}},
        {"AddGameTransferOrder", {{"OrderDetail", "{}"}}},
        {"SearchGameTransferOrders", {}},
        {"GetGameTransferOrdersByUser", {}},
        {"AddGameUserEventHistory",
         {{"GameEventName", "s1"}, {"GameEventDetail", "won"}, {"UserList", Json::Array({"2"})}}},
        {"GetGameUserEventHistory", {{"GameEventName", "s1"}}},
        {"GetActiveSeason", {}},
        {"UpdateClanMemberStatus",
         {{"ClanId", owls},
          {"ClanMemberId", "2"},
          {"Status", static_cast<int>(ClanMemberStatus::Left)}}},
    };
    for (const auto& [operation, fields] : mix) {
        EXPECT_EQ(bob.Send(operation, fields), 0) << operation;
    }
    ASSERT_EQ(bob.Login(), 0);

    std::vector<std::string> scans;
    server->WithStore([&](ServerStore& store) {
        for (const std::string& sql : store.database.PreparedStatements()) {
            if (sql.starts_with("PRAGMA")) {
                continue;
            }
            for (const SqlRow& step : store.database.Query("EXPLAIN QUERY PLAN " + sql)) {
                // A board grows with the players, where one player's or one clan's rows do not:
                // its page is read from an index in its order, with no sort, in whole or in part.
                const std::string& detail = step.Text(3);
                const bool sortsABoard = detail.starts_with("USE TEMP B-TREE FOR") &&
                                         detail.ends_with("ORDER BY") &&
                                         sql.find("FROM scores") != sql.npos;
                if ((detail.starts_with("SCAN ") && !IsSmall(detail)) || sortsABoard) {
                    scans.push_back(detail + " in " + sql);
                }
            }
        }
    });
    EXPECT_THAT(scans, IsEmpty());
}

}  // namespace
}  // namespace snug
