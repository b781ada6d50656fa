/*
 * Drives a test backend over its wire protocol with four logged-in devices and checks that it
 * refuses players what they have no right to. The fixture's constructor builds one clan with help
 * under way, and both tests start from that state. The first walks a table of forbidden requests:
 * it takes a text snapshot of the store before an attempt, checks the refusal code, then compares
 * the store with the snapshot. The second asks for the clan's details as two different members and
 * compares the replies.
 */
#include <optional>

#include "server/wire_client.h"

namespace snug {
namespace {

using enum ApiErrorCode;

// Ann leads a clan in which Bob is a participant; Eve has asked to join it, and Sam is in no clan.
// Bob has asked the clan for help, and Ann has answered. Each case is one act that the rules
// forbid, after which the backend's social data must be as it was.
class SocialRightsTest : public testing::Test {
protected:
    // The steps depend on their order: the clan's id is needed by the requests after it, and Bob
    // must have asked before Ann can approve him. Eve's request is left unanswered on purpose. A
    // failed EXPECT here does not stop the test's body, so the first failure reported is the one
    // to look at.
    SocialRightsTest() {
        Clock::Simulate(TestStartTime());
        for (WireClient* player : {&ann, &bob, &eve, &sam}) {
            EXPECT_EQ(player->Login(), 0);
        }
        EXPECT_EQ(ann.Send("AddGameClan", {{"ClanName", "Owls"}, {"ClanJoinType", 1}}), 0);
        // Send replaces the client's data with each reply, so the id is copied out before Ann
        // sends anything else.
        clanId = ann.data["Clan"]["id"].AsString();
        EXPECT_EQ(bob.Send("SendJoinClanRequest", {{"ClanId", clanId}}), 0);
        EXPECT_EQ(Member(ann, "Approved", bob.user.id), 0);
        EXPECT_EQ(eve.Send("SendJoinClanRequest", {{"ClanId", clanId}}), 0);
        help.emplace(ann, bob, clanId);
    }

    // Acts as one player on the membership of another, or on the player's own when the ids match.
    // It gives the backend's status, so the same helper serves the setup, which expects 0, and the
    // refusals.
    int Member(WireClient& by, const char* status, const std::string& userId) {
        return by.Send(
            "UpdateClanMemberStatus",
            {{"ClanId", clanId}, {"ClanMemberId", userId}, {"Status", Json(EnumValue(status))}});
    }
    // The wire carries the status as a number; going through the enumerator's name keeps the cases
    // readable and right if the numbers change.
    static int EnumValue(std::string_view name) {
        return static_cast<int>(ParseEnum<ClanMemberStatus>(name).value());
    }

    // All that any of the acts could change.
    std::string Everything() {
        // Flattens the tables into one string, so that two calls can be compared with a plain
        // equality. A table that a new case could write to must be added to the list, or its
        // changes go unnoticed.
        std::string seen;
        server->WithStore([&](ServerStore& store) {
            for (const char* table : {"users", "clans", "clan_members", "transfer_orders",
                                      "clan_transfers", "clan_transfer_responses", "user_stats",
                                      "event_history", "season_clans", "event_objects", "scores"}) {
                // The column count comes from the schema, so a column added to a table is compared
                // without an edit here.
                const int64_t columns =
                    store.database
                        .Query(fmt::format("SELECT count(*) FROM pragma_table_info('{}')", table)
                                   .c_str())
                        .at(0)
                        .Number(0);
                // The query names no order: the comparison relies on an unchanged table being read
                // in the same order twice.
                for (const SqlRow& row :
                     store.database.Query(fmt::format("SELECT * FROM {}", table).c_str())) {
                    for (int64_t column = 0; column < columns; ++column) {
                        // The separator keeps neighbouring values apart: without it, "1" and "23"
                        // would read the same as "12" and "3".
                        seen += row.Text(column) + "|";
                    }
                    seen += "\n";
                }
            }
        });
        return seen;
    }

    // Declared before the clients, because their initialisers ask it for its address, and so
    // destroyed after them.
    TestServer server;
    WireClient ann{server->ApiUrl(), "ann's phone"};
    WireClient bob{server->ApiUrl(), "bob's phone"};
    WireClient eve{server->ApiUrl(), "eve's phone"};
    WireClient sam{server->ApiUrl(), "sam's phone"};
    std::string clanId;
    // Optional because ClanHelp sends its requests while it is constructed, which needs logged-in
    // players and a clan id.
    std::optional<ClanHelp> help;
};

TEST_F(SocialRightsTest, NobodyDoesWhatIsNotTheirsToDo) {
    const auto stats = Json::Array({Json::Object({{"name", "clan_xp"}, {"value", 5}})});
    // The same request is refused with different codes: Bob, an approved participant, lacks the
    // rank, while Eve, whose request is pending, does not count as a member at all.
    const auto renaming = [&](WireClient& who) {
        return Sending(who, "UpdateGameClan", {{"ClanId", clanId}, {"ClanName", "Bats"}});
    };
    // The keys of the clan's event, and what its boards and objects are asked with.
    const auto clanEvent = [&](Json::Members more) {
        Json::Members keys{{"EventId", 4}, {"EventType", 1}, {"ClanId", clanId}};
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // The update takes this wrapped in an array and the addition takes it bare.
    const Json score = Json::Object({{"attr_name", "EventObject_4"}, {"attr_value", "5"}});
    // Sent by Eve, these fields are merged into a copy of her header, which also carries her own
    // token and user id. The device id and its request key go together, since the key is computed
    // from the hidden id.
    Json::Members asBobsPhone = WireClient::DeviceFields("bob's phone");
    asBobsPhone.emplace_back("TargetUserId", bob.user.id);
    // The attempts run later, in the loop, and hold the clients by reference. The fields given to
    // Sending are built here, so the ids from the setup are already fixed in them.
    const Refusal cases[] = {
        {"a participant renames the clan", renaming(bob), WrongCredential},
        {"someone who asked renames the clan", renaming(eve), ClanMemberDoesNotExist},
        {"a participant kicks the leader", [&] { return Member(bob, "KickedOut", ann.user.id); },
         WrongCredential},
        {"a participant bans someone who asked", [&] { return Member(bob, "Banned", eve.user.id); },
         WrongCredential},
        {"a participant gives himself a role",
         Sending(bob, "UpdateClanMemberRole",
                 {{"ClanId", clanId}, {"ClanMemberId", bob.user.id}, {"Role", "Leader"}}),
         WrongCredential},
        {"the leader leaves for a member", [&] { return Member(ann, "Left", bob.user.id); },
         WrongCredential},
        {"a member approves himself", [&] { return Member(eve, "Approved", eve.user.id); },
         WrongCredential},
        {"someone who asked adds to the clan's counts",
         Sending(eve, "UpdateGameClanStatPoint", {{"ClanId", clanId}, {"StatValues", stats}}),
         ClanMemberDoesNotExist},
        {"the leader adds to a member's counts",
         Sending(
             ann, "UpdateClanMemberStatPoint",
             {{"ClanId", clanId}, {"ClanMemberId", bob.user.id}, {"StatValues", Json::Array()}}),
         WrongCredential},
        {"a seller buys his own order",
         Sending(ann, "UpdateGameTransferOrder",
                 {{"OrderId", help->order}, {"BuyerId", ann.user.id}, {"OrderStatus", 1}}),
         WrongCredential},
        {"a buyer buys in another's name",
         Sending(eve, "UpdateGameTransferOrder",
                 {{"OrderId", help->order}, {"BuyerId", bob.user.id}, {"OrderStatus", 1}}),
         WrongCredential},
        {"a buyer withdraws the seller's order",
         Sending(eve, "UpdateGameTransferOrder", {{"OrderId", help->order}, {"OrderStatus", 2}}),
         WrongCredential},
        {"the leader closes a member's request",
         Sending(ann, "UpdateClanTransferRequest",
                 {{"RequestId", help->request}, {"NewStatus", 1}}),
         WrongCredential},
        {"someone who asked answers a clan's request",
         Sending(eve, "AddClanTransferResponse",
                 {{"RequestId", help->request}, {"ResponseDetail", "{}"}}),
         ClanMemberDoesNotExist},
        {"a member answers his own request",
         Sending(bob, "AddClanTransferResponse",
                 {{"RequestId", help->request}, {"ResponseDetail", "{}"}}),
         WrongCredential},
        {"someone who asked settles an answer",
         Sending(eve, "UpdateClanTransferResponse",
                 {{"ResponseId", help->response}, {"NewStatus", 7}}),
         ClanTransferResponseInvalidStatus},
        {"a participant enrols the clan",
         Sending(bob, "SendSeasonEnrollment", {{"SeasonId", "1"}, {"ClanId", clanId}}),
         WrongCredential},
        {"a player adds to another's stat points",
         Sending(eve, "AddUserStatPoint",
                 {{"OtherUserId", bob.user.id},
                  {"UserStatPoints",
                   Json::Array({Json::Object({{"field_name", "wins"}, {"delta", 1}})})}}),
         WrongCredential},
        {"a player writes a game he was not in",
         Sending(eve, "AddGameUserEventHistory",
                 {{"GameEventName", "1"}, {"UserList", Json::Array({bob.user.id})}}),
         WrongCredential},
        {"a player founds a second clan", Sending(bob, "AddGameClan", {{"ClanName", "Bats"}}),
         ClanMemberAlreadyInAnotherClan},
        {"a stranger describes the clan's event object",
         Sending(sam, "GetGameEventObject",
                 clanEvent({{"NewObjectInfo", WireClient::Hidden(R"({"level":99})")}})),
         ClanMemberDoesNotExist},
        {"a stranger scores on the board of the clan's event",
         Sending(sam, "UpdateUserLeaderboard",
                 clanEvent({{"LeaderboardDatas", Json::Array({score})}})),
         ClanMemberDoesNotExist},
        {"a stranger adds to a score on the board of the clan's event",
         Sending(sam, "AddUserLeaderboard", clanEvent({{"LeaderboardDatas", score}})),
         ClanMemberDoesNotExist},
        {"a stranger kicks a participant out",
         [&] { return Member(sam, "KickedOut", bob.user.id); }, ClanMemberDoesNotExist},
        {"a player names another's device to make him heir",
         Sending(eve, "DeleteUserData", asBobsPhone), WrongCredential},
    };
    for (const Refusal& forbidden : cases) {
        // The snapshot is taken afresh for each case, so a change that slips through is reported
        // once, under the act that made it, and not again under those that follow.
        const std::string before = Everything();
        EXPECT_EQ(forbidden.attempt(), static_cast<int>(forbidden.code)) << forbidden.what;
        // Checked apart from the code, as a request could be refused with the right code after
        // part of it was already written.
        EXPECT_EQ(Everything(), before) << forbidden.what;
    }
}

TEST_F(SocialRightsTest, OthersSeeNoPendingRequestsAndNoPrivateFields) {
    EXPECT_EQ(bob.Send("GetClanInfo", {{"ClanId", clanId}, {"IncludeMemberInfo", true}}), 0);
    // Ann and Bob; Eve's pending request makes the third that Ann sees below.
    EXPECT_EQ(bob.data["Clan"]["clan_members"].Size(), 2u) << "the approved ones";
    EXPECT_EQ(ann.Send("GetClanInfo", {{"ClanId", clanId}, {"IncludeMemberInfo", true}}), 0);
    EXPECT_EQ(ann.data["Clan"]["clan_members"].Size(), 3u) << "and who asked, for the leader";
    // Ann's reply is searched because it lists the most members. The search covers the whole text,
    // nested fields and values included, and is case-sensitive.
    const std::string shown = ann.data.Dump();
    for (const char* secret : {"email", "phone", "uuid", "Token"}) {
        EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace snug
