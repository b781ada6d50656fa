/*
 * Sends the operations of one table through TarnAdaptor to a scripted peer and checks both the
 * request and what becomes of the reply. Each row is sent three times, against a good reply, a
 * reply with an error code and an HTTP failure. The callbacks write what they were given into one
 * string, which the test compares. The order of the sends matters, since sending a clan's stat
 * changes empties them in a record that several rows share.
 */
#include "backend/api/api_error_code.h"
#include "backend/api/api_utils.h"
#include "backend/records/leaderboard_records.h"
#include "backend/tarn_adaptor.h"
#include "model/records/league.h"
#include "model/records/transfer.h"
#include "support/engine_test.h"

namespace snug {
namespace {

using Api = TarnAdaptor;
using testing::HasSubstr;

// Fits every callback, and notes what it was given.
struct Note {
    // Appends the word, then each value as a space and its JSON, so an error callback handed 53
    // leaves "error 53" and one called without values leaves "error".
    template <class... Values>
    void operator()(const Values&... values) const {
        *heard += word;
        ((*heard += " " + FieldToJson(FieldValue::Of(values)).Dump()), ...);
    }

    // Points at the test's string, so copies of a note still write to the same place, even from a
    // const call.
    std::string* heard;
    const char* word;
};

template <class T>
T Made(const char* json) {
    return BaseModel::CreateFromJSON<T>(json).value();
}

class SocialOperationsTest : public ScriptedEngineTest {
protected:
    SocialOperationsTest() { StartLoggedIn(); }

    // Returns what the callback left, or an empty string if none came before the wait ran out.
    // Clearing comes before sending, so that a callback run during the call itself is kept and
    // nothing remains of the previous send.
    std::string Outcome(const std::function<void()>& send) {
        heard.clear();
        send();
        PlayUntil([&] { return !heard.empty(); }, 3);
        return heard;
    }

    std::string heard;
    Note ok{&heard, "ok"};
    Note error{&heard, "error"};
    Note timeout{&heard, "timeout"};
};

// One row of the table: what to send, the exact request expected and how the reply is to be handed
// on.
struct Operation {
    // Also the request's path once a slash is put before it. It can differ from the method's name,
    // as SearchGameTransferOrders does from SearchGameTransferOrder.
    const char* name;
    std::function<void()> send;
    // Compared as text, so the order of the members counts as well as their values.
    std::string fields;
    // The reply's members that are handed on; a list's name ends in "[]".
    std::vector<std::string> reply;
    // Whether the error callback is handed the code or is called with nothing.
    bool hasErrorCode;
};

// __VA_OPT__ puts the comma in only when there are arguments, so SEND(GetMemberClans) calls
// Api::GetMemberClans(ok, error, timeout). The lambda captures by reference: each send works on
// the same record, and a change made by one is seen by the next.
#define SEND(operation, ...) [&] { Api::operation(__VA_ARGS__ __VA_OPT__(, ) ok, error, timeout); }

TEST_F(SocialOperationsTest, EachHasItsNameMembersReplyAndErrorShape) {
    // Ends with the closing brace of the request, so a row only puts the opening ids in front of
    // it.
    const char* changes = R"("StatValues":[{"name":"n","value":2}]})";
    // Not const, unlike the orders and requests below, because sending the stat changes empties
    // them. AddGameClan and UpdateGameClan share this record but send no stat values.
    auto clan = Made<Clan>(R"({"id":"c","clan_name":"N","country_name":"VN","description":"D",
        "avatar_details":"A","status":100,"join_type":1,"required_member_level":7,
        "statChanges":[{"name":"n","value":2}]})");
    auto member =
        Made<ClanMember>(R"({"clan_id":"c","user_id":"u","statChanges":[{"name":"n","value":2}]})");
    auto standing = Made<LeagueClanInfo>(
        R"({"league_id":"l","clan_id":"c","statChanges":[{"name":"n","value":2}]})");
    const auto order =
        Made<TransferOrder>(R"({"id":"o","order_detail":"D","buyer_id":"b","status":3})");
    const auto request = Made<ClanTransferRequest>(
        R"({"id":"r","clan_id":"c","request_detail":"D","timestamp":"T","status":1})");
    const auto response = Made<ClanTransferResponse>(
        R"({"id":"p","request_id":"r","response_detail":"D","timestamp":"T","status":2})");
    const auto event = Made<EventObject>(R"({"event_id":7,"event_type":2,"running_number":9})");
    // Left open after a comma, for each of the two event rows to add its last member. The event's
    // JSON names no clan, and the clan id is then sent as "0".
    const std::string eventKeys = R"({"EventId":7,"EventType":2,"ClanId":"0","RunningNumber":9,)";

    // clang-format off
    const Operation operations[] = {
        {"AddGameClan", SEND(AddGameClan, clan),
         R"({"ClanName":"N","CountryName":"VN","Description":"D","AvatarDetails":"A",)"
         R"("ClanJoinType":1,"RequiredMemberLevel":7})", {"Clan"}, true},
        {"UpdateGameClan", SEND(UpdateGameClan, clan),
         R"({"ClanId":"c","ClanName":"N","CountryName":"VN","Status":100,"Description":"D",)"
         R"("AvatarDetails":"A","RequiredMemberLevel":7,"JoinType":1})", {"Clan"}, true},
        {"UpdateGameClanStatPoint", SEND(UpdateGameClanStatPoint, clan),
         std::string(R"({"ClanId":"c",)") + changes, {"Clan"}, false},
        {"SearchClanByName", SEND(SearchClanByName, "k", "VN", 3, 20, 2),
         R"({"Keyword":"k","CountryName":"VN","UserLevel":3,"Limit":20,"Page":2})",
         {"Clans[]"}, false},
        {"GetRecommendedClans", SEND(GetRecommendedClans, "VN", 3, 20, 2),
         R"({"CountryName":"VN","UserLevel":3,"Limit":20,"Page":2})", {"Clans[]"}, false},
        {"GetMemberClans", SEND(GetMemberClans), "{}", {"Clans[]"}, false},
        {"SendJoinClanRequest", SEND(SendJoinClanRequest, "c", "R"),
         R"({"ClanId":"c","Role":"R"})", {"ClanMember"}, true},
        {"UpdateClanMemberStatus",
         SEND(UpdateClanMemberStatus, "c", "u", ClanMemberStatus::Approved),
         R"({"ClanId":"c","ClanMemberId":"u","Status":1})", {}, true},
        {"UpdateClanMemberStatPoint", SEND(UpdateClanMemberStatPoint, member),
         std::string(R"({"ClanId":"c","ClanMemberId":"u",)") + changes, {"ClanMember"}, true},
        {"UpdateClanMemberRole", SEND(UpdateClanMemberRole, "c", "u", "R"),
         R"({"ClanId":"c","ClanMemberId":"u","Role":"R"})", {"ClanMember"}, false},
        {"GetClanMemberByIdList",
         SEND(GetClanMemberByIdList, "c", {"u"}, ClanMemberStatus::Left, 20, 2),
         R"({"ClandId":"c","UserIdList":["u"],"FilteredStatus":5,"Limit":20,"Page":2})",
         {"ClanMembers[]"}, false},
        {"GetClanInfo", SEND(GetClanInfo, "c", true),
         R"({"ClanId":"c","IncludeMemberInfo":true})", {"Clan"}, true},
        {"AddGameTransferOrder", SEND(AddGameTransferOrder, order),
         R"({"OrderDetail":"D"})", {"Order"}, false},
        {"UpdateGameTransferOrder", SEND(UpdateGameTransferOrder, order),
         R"({"OrderId":"o","OrderDetail":"D","BuyerId":"b","OrderStatus":3})", {}, true},
        {"SearchGameTransferOrders",
         SEND(SearchGameTransferOrder, TransferOrderStatus::Expired, 2, 5),
         R"({"OrderStatus":4,"Page":2,"Limit":5})", {"Orders[]"}, false},
        {"GetGameTransferOrdersByUser", SEND(GetGameTransferOrdersByUser), "{}",
         {"Orders[]"}, false},
        {"AddClanTransferRequest", SEND(AddClanTransferRequest, request),
         R"({"ClanId":"c","RequestDetail":"D","Timestamp":"T"})", {"ClanTransferRequest"}, true},
        {"UpdateClanTransferRequest", SEND(UpdateClanTransferRequest, request),
         R"({"RequestId":"r","NewStatus":1})", {}, true},
        {"AddClanTransferResponse", SEND(AddClanTransferResponse, response),
         R"({"RequestId":"r","ResponseDetail":"D","Timestamp":"T"})",
         {"ClanTransferRequest"}, true},
        {"UpdateClanTransferResponse", SEND(UpdateClanTransferResponse, response),
         R"({"ResponseId":"p","NewStatus":2})", {}, true},
        {"GetClanTransferRequests", SEND(GetClanTransferRequests, "c", 3, 20),
         R"({"ClanId":"c","Limit":20,"Page":3})", {"ClanTransferRequests[]"}, false},
        {"GetClanTransferRequestById", SEND(GetClanTransferRequestById, "r"),
         R"({"TransferRequestId":"r"})", {"ClanTransferRequest"}, false},
        {"GetClanTransferRequestByUser", SEND(GetClanTransferRequestByUser), "{}",
         {"ClanTransferRequests[]"}, false},
        {"GetClanTransferResponsesByUser", SEND(GetClanTransferResponsesByUser), "{}",
         {"ClanTransferRequests[]"}, false},
        {"GetGameEventObject", SEND(GetGameEventObject, event),
         eventKeys + R"("NewObjectInfo":")" + ApiUtils::EncodeXor(event.ToJson()) + "\"}",
         {"GameEventObject"}, true},
        {"UpdateGameEventObjectPoint", SEND(UpdateGameEventObjectPoint, event, -4),
         eventKeys + R"("Delta":-4})", {"GameEventObject"}, true},
        {"GetActiveSeason", SEND(GetActiveSeason, SeasonMode::League, "c"),
         R"({"SeasonMode":0,"ClanId":"c"})", {"Season"}, true},
        {"GetLastSeason", SEND(GetLastSeason, SeasonMode::League, "c"),
         R"({"SeasonMode":0,"ClanId":"c"})", {"Season"}, true},
        {"SendSeasonEnrollment", SEND(SendSeasonEnrollment, "s", "c"),
         R"({"SeasonId":"s","ClanId":"c"})", {"Season"}, true},
        {"GetLeagueAssignments", SEND(GetLeagueAssignments, "s", "l"),
         R"({"SeasonId":"s","LeagueId":"l"})", {"LeagueClans[]"}, true},
        {"GetLeagueSchedules", SEND(GetLeagueSchedules, "l", 2, true),
         R"({"LeagueId":"l","GroupNumber":2,"IncludeMemberInfo":true})", {"Schedules[]"}, true},
        {"CreateLeagueMemberMatch", SEND(CreateLeagueMemberMatch, "s", "c", "oc", "ou"),
         R"({"ScheduleId":"s","ClanId":"c","OtherUserId":"ou","OtherClanId":"oc"})",
         {"MemberMatches[]", "Schedules[]"}, true},
        {"GetLeagueMemberMatch", SEND(GetLeagueMemberMatch, "s"), R"({"ScheduleId":"s"})",
         {"MemberMatches[]"}, true},
        {"UpdateLeagueMemberMatchResult",
         SEND(UpdateLeagueMemberMatchResult, "s", "m", "c", "oc", "ou", "w", "D"),
         R"({"ScheduleId":"s","MemberMatchId":"m","ClanId":"c","OtherUserId":"ou",)"
         R"("OtherClanId":"oc","WinnerId":"w","MatchDetails":"D"})",
         {"MemberMatches[]", "Schedules[]"}, true},
        {"UpdateLeagueMemberMatchStatus",
         SEND(UpdateLeagueMemberMatchStatus, "m", LeagueMemberMatchStatus::Completed),
         R"({"MemberMatchId":"m","NewStatus":3})", {}, true},
        {"UpdateLeagueClanStatPoint", SEND(UpdateLeagueClanStatPoint, standing),
         std::string(R"({"LeagueId":"l","ClanId":"c",)") + changes, {"LeagueClan"}, true},
        {"GetClanLeaderBoard",
         SEND(GetClanLeaderBoard, "c", ClanField::number_of_trophies, SelectBoardOption::TopOnly,
              10, 0),
         R"({"FieldName":5,"FieldNameString":"number_of_trophies","ClanId":"c","SortMethod":2,)"
         R"("SelectOption":"TopOnly","TopLimit":10,"NearByLimit":0})", {"Leaders[]"}, true},
    };
    // clang-format on

    AllowErrors("HTTP status 500");
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        const std::string path = std::string("/") + operation.name;
        Json data = Json::Object();
        for (const std::string& name : operation.reply) {
            // The object carries both id and clan_id, so that a record with either member can show
            // the marker, which is the name of the reply's member.
            const Json marked = Json::Object({{"id", name}, {"clan_id", name}});
            // "Clans[]" becomes a member "Clans" with an array of one object. "Clan" has no
            // bracket, so find gives npos, substr keeps the whole name and the object is set by
            // itself.
            data.Set(name.substr(0, name.find('[')),
                     name.ends_with(']') ? Json::Array{marked} : marked);
        }
        Answer(path, data.Dump());
        const std::string outcome = Outcome(operation.send);
        // Checked after the first send, while the stat rows still have their changes to send.
        EXPECT_EQ(LastFields(path), operation.fields);
        EXPECT_THAT(outcome, testing::StartsWith("ok"));
        for (const std::string& name : operation.reply) {
            // The text clan_id":" ends in id":" as well, so either member satisfies this, and the
            // marker proves that this very part of the reply was handed on.
            EXPECT_THAT(outcome, HasSubstr("id\":\"" + name));
        }

        Answer(path, "{}", 53);
        // Compared in full, so an operation without an error code must call back with no value at
        // all.
        EXPECT_EQ(Outcome(operation.send), operation.hasErrorCode ? "error 53" : "error");
        // A failed HTTP status goes to the timeout callback, not to the error one.
        peer.On(path, PeerAnswer{.status = 500});
        EXPECT_EQ(Outcome(operation.send), "timeout");
    }
    // These are the fields of the row's last send. The first took the change along, and the later
    // ones found the list empty.
    EXPECT_EQ(LastFields("/UpdateGameClanStatPoint"), R"({"ClanId":"c","StatValues":[]})")
        << "changes are sent once";
}

}  // namespace
}  // namespace snug
