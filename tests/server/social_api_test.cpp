/*
 * Drives the clan, transfer, season, league and counting operations of a backend through clients
 * that send named requests, then compares the returned codes and the JSON left in the client's
 * data. Most cases run against a server inside the test on a simulated clock, which they push past
 * the season's own dates; the last one runs the real program. Short helpers wrap the requests that
 * many cases share, and a reply has to be read before the same client sends again. Each case gets
 * a new server with small limits, so the ids, ranks and totals it expects can be worked out by
 * hand.
 */
#include <functional>
#include <limits>
#include <optional>

#include "model/util/time_text.h"
#include "server/wire_client.h"
#include "support/server_process.h"

namespace snug {
namespace {

using enum ApiErrorCode;

// Starts a backend of its own whose clans hold three and whose leagues draw groups of four.
void StartSmallBackend(TestServer& server) {
    // The clock is put on simulated time before the server starts, so the first season's dates are
    // reckoned from the same start time that the tests later advance from.
    Clock::Simulate(TestStartTime());
    // Both limits are set before Start and are sized for the handful of players here. With three
    // members to a clan, a fourth player is enough to show a full one.
    server.settings.ClanMemberLimit = 3;
    server.settings.LeagueGroupSize = 4;
    server.Start();
}

// Returns the id that the reply gives the new clan, for use in later requests. Join type 0 lets
// players straight in, while 1 leaves them waiting for approval. A failed founding is recorded but
// does not stop the caller, which then goes on with whatever id the reply held.
std::string Found(WireClient& leader, const char* name, int joinType = 0) {
    EXPECT_EQ(
        leader.Send("AddGameClan",
                    {{"ClanName", name}, {"ClanJoinType", joinType}, {"RequiredMemberLevel", 4}}),
        0);
    return leader.data["Clan"]["id"].AsString();
}

// Gives back the reply code rather than checking it, so callers can expect a refusal. A 0 does not
// prove membership: asking to join a clan founded with join type 1 also answers 0 and only leaves
// a pending request.
int Join(WireClient& player, const std::string& clanId) {
    return player.Send("SendJoinClanRequest", {{"ClanId", clanId}});
}

// One operation covers approving, banning, kicking out and leaving; the status says which. A
// player who leaves passes the same client as both by and member.
int SetStatus(WireClient& by, const std::string& clanId, const WireClient& member,
              ClanMemberStatus status) {
    return by.Send("UpdateClanMemberStatus", {{"ClanId", clanId},
                                              {"ClanMemberId", member.user.id},
                                              {"Status", static_cast<int>(status)}});
}

StatPoint Points(const char* name, int value) {
    StatPoint point;
    point.name = name;
    point.value = value;
    return point;
}

// Turns the points into the JSON list the stat operations take, by way of the field conversion
// rather than by hand. Several points may go in one request, which matters where one of them is
// forbidden.
Json StatValues(std::initializer_list<StatPoint> points) {
    return FieldToJson(FieldValue::Of(std::vector<StatPoint>(points)));
}

// Four players on a small backend.
class SocialApiTest : public testing::Test {
protected:
    // The clients already exist when this body runs, since members are initialised first; only the
    // logins have to wait for Start. The check is an EXPECT because the ASSERT macros return from
    // the function and so cannot be used in a constructor.
    SocialApiTest() {
        StartSmallBackend(server);
        for (WireClient* player : {&ann, &bob, &cat, &dan}) {
            EXPECT_EQ(player->Login(), 0);
        }
    }

    // "name:count" of each clan, in the order given.
    static std::string Names(const Json& clans, const char* count = "number_of_members") {
        std::string text;
        for (const Json& clan : clans.AsArray()) {
            // The count is written as JSON text, so any numeric field can be named, such as
            // current_user_status. Each entry ends in a space, which the expected strings repeat:
            // two clans give "Night Owls:1 Owlish Wrens:2 ", and an empty list gives "".
            text += clan["clan_name"].AsString() + ":" + clan[count].Dump() + " ";
        }
        return text;
    }
    // Asks for a season and returns it by value, so a test can keep its dates while later requests
    // put other replies in the client's data. The clan is passed where the current_clan_ fields
    // are read afterwards.
    Json Season(WireClient& player, const char* operation = "GetActiveSeason",
                const std::string& clanId = "") {
        EXPECT_EQ(player.Send(operation, {{"ClanId", clanId}}), 0);
        return player.data["Season"];
    }
    static void AdvanceTo(const Json& time) {
        // The distance is taken from the simulated now, and 60 seconds are added so that the clock
        // stands clearly past the moment and not on it. A test that goes on in whole days
        // therefore stays one minute into each day. Callers move through a season's dates in their
        // order, so the step is forward.
        Clock::Advance(ParseServerTime(time.AsString()).SecondsSince(Clock::Now()) + 60);
    }
    // Enrols the clan in the first season and lets the season draw it; gives its league.
    std::string Drawn(WireClient& leader, const std::string& clanId) {
        // The season is read before enrolling because both its id and its registration end are
        // needed below, and the enrolment has to reach the backend before the clock passes that
        // end.
        const Json season = Season(leader);
        EXPECT_EQ(
            leader.Send("SendSeasonEnrollment", {{"SeasonId", season["id"]}, {"ClanId", clanId}}),
            0);
        AdvanceTo(season["registration_end_time"]);
        // The season is asked for again, this time with the clan, because the league id is only of
        // use once registration has ended and the groups are drawn. The copy taken above dates
        // from before that.
        return Season(leader, "GetActiveSeason", clanId)["current_clan_league_id"].AsString();
    }

    // Declared ahead of the clients because their initialisers call server->ApiUrl(), and members
    // are built in the order of declaration. It is also destroyed after them.
    TestServer server;
    WireClient ann{server->ApiUrl(), "ann's phone"};
    WireClient bob{server->ApiUrl(), "bob's phone"};
    WireClient cat{server->ApiUrl(), "cat's phone"};
    WireClient dan{server->ApiUrl(), "dan's phone"};
};

// Ann leads the open Owls, with Bob in them; Cat leads the closed Larks, which Dan has asked to
// join. Ann offers an order; Bob asks the Owls for help, which Ann gives and Bob claims.
struct OwlsAndLarks {
    // The order of steps matters: the clans need their leaders logged in, the requests to join
    // need the clans, and the help needs Bob to be in the Owls already.
    OwlsAndLarks() {
        StartSmallBackend(server);
        for (WireClient* player : {&ann, &bob, &cat, &dan}) {
            EXPECT_EQ(player->Login(), 0);
        }
        owls = Found(ann, "Owls");
        // Join type 1 is what keeps Dan's request below pending. With an open clan he would be a
        // member at once, and the cases that approve him or let him ask twice would test something
        // else.
        larks = Found(cat, "Larks", 1);
        EXPECT_EQ(Join(bob, owls), 0);
        EXPECT_EQ(Join(dan, larks), 0);
        help.emplace(ann, bob, owls);
        // Bob's claim is part of the starting state, so the case that claims again needs just one
        // more request with the same response id.
        EXPECT_EQ(bob.Send("UpdateClanTransferResponse",
                           {{"ResponseId", help->response}, {"NewStatus", 1}}),
                  0);
    }

    // The server comes first here too, since the four clients take their URL from it while the
    // members are initialised.
    TestServer server;
    WireClient ann{server->ApiUrl(), "ann's phone"};
    WireClient bob{server->ApiUrl(), "bob's phone"};
    WireClient cat{server->ApiUrl(), "cat's phone"};
    WireClient dan{server->ApiUrl(), "dan's phone"};
    std::string owls;
    std::string larks;
    // Optional because it is built from Ann, Bob and the clan id, which exist only once the
    // constructor has founded the clan and let Bob in.
    std::optional<ClanHelp> help;
};

// Each case starts from a backend of its own, so that none depends on what another did.
TEST(SocialApi, RefusalsCarryTheirCodes) {
    using W = OwlsAndLarks;
    // An attempt returns the code of its last request, which is the one under test. Steps that
    // only prepare the ground are checked inside the attempt, so a failure there is not mistaken
    // for the refusal.
    const struct {
        const char* what;
        std::function<int(W&)> attempt;
        ApiErrorCode code;
    } cases[] = {
        {"a clan that is not there",
         [](W& w) {
             // Ids in a new backend are small, so "99" stands for something absent in this case
             // and in the ones below for orders, requests, responses, match days, matches and
             // users.
             return w.ann.Send("GetClanInfo", {{"ClanId", "99"}});
         },
         GameClanDoesNotExist},
        {"asking to join one", [](W& w) { return Join(w.dan, "99"); }, GameClanDoesNotExist},
        {"a name in other letters",
         [](W& w) {
             // Owls exists already, so the name is expected to be taken whatever the case of its
             // letters. The renaming case below checks the same rule on the path that changes a
             // clan.
             return w.dan.Send("AddGameClan", {{"ClanName", "oWLs"}});
         },
         GameClanNameHasBeenUsed},
        {"renaming to a taken name",
         [](W& w) {
             return w.ann.Send("UpdateGameClan", {{"ClanId", w.owls}, {"ClanName", "LARKS"}});
         },
         GameClanNameHasBeenUsed},
        {"joining a second clan", [](W& w) { return Join(w.bob, w.larks); },
         ClanMemberAlreadyInAnotherClan},
        {"approving one who joined another",
         [](W& w) {
             // Dan's pending request to the Larks does not keep him from entering the open Owls.
             // It is still there when Cat approves it, so the approval has to look again at where
             // he is now.
             EXPECT_EQ(Join(w.dan, w.owls), 0);
             return SetStatus(w.cat, w.larks, w.dan, ClanMemberStatus::Approved);
         },
         ClanMemberAlreadyInAnotherClan},
        {"a full clan",
         [](W& w) {
             // Ann and Bob are in the Owls, so Dan brings them to the limit of three, and Eve
             // would be the fourth. Dan has to be let in first, or Eve would simply take the third
             // place.
             EXPECT_EQ(Join(w.dan, w.owls), 0);
             WireClient eve(w.server->ApiUrl(), "eve's phone");
             EXPECT_EQ(eve.Login(), 0);
             return Join(eve, w.owls);
         },
         ClanMemberReachLimit},
        {"asking twice", [](W& w) { return Join(w.dan, w.larks); },
         GameAddClanMemberRequestInvalidStatus},
        {"approving one who is in",
         [](W& w) { return SetStatus(w.ann, w.owls, w.bob, ClanMemberStatus::Approved); },
         ClanMemberInvalidStatus},
        {"a status nobody sets",
         [](W& w) { return SetStatus(w.ann, w.owls, w.bob, ClanMemberStatus::None); },
         ClanMemberInvalidStatus},
        {"someone who never asked",
         [](W& w) { return SetStatus(w.cat, w.larks, w.ann, ClanMemberStatus::Banned); },
         ClanMemberDoesNotExist},
        {"a count that clans do not have",
         [](W& w) {
             // An unknown count is refused as a bad field. Known counts that players may not touch
             // are refused with WrongCredential instead, as a later test shows.
             return w.ann.Send(
                 "UpdateGameClanStatPoint",
                 {{"ClanId", w.owls}, {"StatValues", StatValues({Points("gold", 1)})}});
         },
         MissingRequiredField},
        {"an order that is not there",
         [](W& w) {
             return w.bob.Send("UpdateGameTransferOrder", {{"OrderId", "99"}, {"OrderStatus", 1}});
         },
         TransferOrderNotExist},
        {"an order without details",
         [](W& w) {
             return w.ann.Send("AddGameTransferOrder", {{"OrderDetail", ""}});
         },
         TransferOrderInvalidDetail},
        {"completing an order nobody bought",
         [](W& w) {
             // The order was offered when the world was set up and nobody has bought it since, so
             // the step to status 3 is refused because of the order's state and not because it
             // cannot be found.
             return w.ann.Send("UpdateGameTransferOrder",
                               {{"OrderId", w.help->order}, {"OrderStatus", 3}});
         },
         TransferOrderInvalidStatus},
        {"a request that is not there",
         [](W& w) {
             return w.bob.Send("UpdateClanTransferRequest",
                               {{"RequestId", "99"}, {"NewStatus", 1}});
         },
         ClanTransferRequestNotExist},
        {"a request without details",
         [](W& w) {
             // Bob is a member and the clan exists, so the absent details are the one thing left
             // to refuse.
             return w.bob.Send("AddClanTransferRequest", {{"ClanId", w.owls}});
         },
         ClanTransferRequestInvalidDetail},
        {"reopening a request",
         [](W& w) {
             // The request exists and is Bob's own, so what is refused is the move back to status
             // 0.
             return w.bob.Send("UpdateClanTransferRequest",
                               {{"RequestId", w.help->request}, {"NewStatus", 0}});
         },
         ClanTransferRequestInvalidStatus},
        {"a response without details",
         [](W& w) {
             return w.ann.Send("AddClanTransferResponse", {{"RequestId", w.help->request}});
         },
         ClanTransferResponseInvalidDetail},
        {"a response that is not there",
         [](W& w) {
             return w.bob.Send("UpdateClanTransferResponse",
                               {{"ResponseId", "99"}, {"NewStatus", 1}});
         },
         ClanTransferResponseNotExist},
        {"claiming twice",
         [](W& w) {
             // The first claim was made while the world was built, so this is the second for the
             // same response.
             return w.bob.Send("UpdateClanTransferResponse",
                               {{"ResponseId", w.help->response}, {"NewStatus", 1}});
         },
         ClanTransferResponseInvalidStatus},
        {"no season has ended", [](W& w) { return w.ann.Send("GetLastSeason"); }, NoSeasonFound},
        {"a season yet to come",
         [](W& w) {
             // The backend has just started and its first season has the id "1", so a season "7"
             // does not exist yet. The clan is real and Ann leads it, which leaves the season as
             // the reason.
             return w.ann.Send("SendSeasonEnrollment", {{"SeasonId", "7"}, {"ClanId", w.owls}});
         },
         NoSeasonFound},
        {"a league that is not there",
         [](W& w) {
             return w.ann.Send("GetLeagueSchedules", {{"LeagueId", "X"}});
         },
         NoSeasonFound},
        {"a match day that is not there",
         [](W& w) {
             return w.bob.Send("GetLeagueMemberMatch", {{"ScheduleId", "99"}});
         },
         MatchInformationInvalid},
        {"a match that is not there",
         [](W& w) {
             return w.bob.Send("UpdateLeagueMemberMatchStatus", {{"MemberMatchId", "99"}});
         },
         LeagueMatchDoesNotExist},
        {"a clan in no league",
         [](W& w) {
             // The Owls have not enrolled in this world and the clock has not moved, so no league
             // holds them. The refusal concerns the clan's place in the league.
             return w.ann.Send("UpdateLeagueClanStatPoint",
                               {{"LeagueId", "L1"}, {"ClanId", w.owls}});
         },
         InvalidLeagueClanInfo},
        {"stat points of nobody",
         [](W& w) {
             return w.ann.Send("GetUserStatPoint", {{"OtherUserId", "99"}});
         },
         UserNotExist},
    };
    // The world is built inside the loop, so each attempt meets the same starting state and the
    // clock is set back to the start time as well. The label is printed on a mismatch, since the
    // rows share one line of checking.
    for (const auto& refused : cases) {
        OwlsAndLarks world;
        EXPECT_EQ(refused.attempt(world), static_cast<int>(refused.code)) << refused.what;
    }
}

// Three clans enrol; their group meets over three match days, on each of which one clan rests.
TEST_F(SocialApiTest, ASeasonRunsItsCourseOnTheBackendsClock) {
    const std::string owls = Found(ann, "Owls");
    const std::string larks = Found(bob, "Larks");
    const std::string wrens = Found(cat, "Wrens");
    // Registration is already open at the simulated start time, so the clans can enrol without the
    // clock being moved first.
    Json season = Season(ann);
    EXPECT_EQ(season["status"].AsInt(), static_cast<int>(SeasonStatus::OpenForRegistration));
    const std::string id = season["id"].AsString();
    // The first element fixes the pair type and the braced ones after it are converted to that
    // type, which is why only one of them is spelled out.
    for (auto [leader, clan] : {std::pair(&ann, owls), {&bob, larks}, {&cat, wrens}}) {
        EXPECT_EQ(leader->Send("SendSeasonEnrollment", {{"SeasonId", id}, {"ClanId", clan}}), 0);
    }

    // One minute past the end of registration, two things are expected together: enrolment is
    // closed, and the schedule has been drawn from the clans that enrolled in time.
    AdvanceTo(season["registration_end_time"]);
    // Dan's clan is founded while the arguments are built, before the enrolment is sent. Founding
    // still works at this time, so the code comes from the late enrolment.
    EXPECT_EQ(dan.Send("SendSeasonEnrollment", {{"SeasonId", id}, {"ClanId", Found(dan, "Bats")}}),
              static_cast<int>(EnrollmentUpdateFailed));
    // Read again with the clan, because the earlier copy still shows open registration and says
    // nothing of the group. The dates used further down come from this newer copy.
    season = Season(ann, "GetActiveSeason", owls);
    EXPECT_EQ(season["status"].AsInt(), static_cast<int>(SeasonStatus::ScheduleGenerated));
    EXPECT_EQ(season["current_clan_group_number"].AsInt(), 1);
    const std::string league = season["current_clan_league_id"].AsString();
    EXPECT_EQ(ann.Send("GetLeagueSchedules", {{"LeagueId", league}, {"GroupNumber", 1}}), 0);
    const Json days = ann.data["Schedules"];
    // This one is an ASSERT because the loop below indexes three days.
    ASSERT_EQ(days.Size(), 3u);
    std::map<std::string, int> played;
    for (size_t day = 0; day < 3; ++day) {
        EXPECT_EQ(days[day]["match_day_no"].AsInt(), static_cast<int>(day) + 1);
        ++played[days[day]["home_clan_id"].AsString()];
        ++played[days[day]["away_clan_id"].AsString()];
    }
    // Three days have a home and an away place each, six in all, and three clans meeting each
    // other once fill two apiece. The clan that is absent from a day is the one that rests.
    EXPECT_EQ(played, (std::map<std::string, int>{{owls, 2}, {larks, 2}, {wrens, 2}}));

    // Ann attacks on her clan's first match day, and only then.
    size_t first = 0;
    // The Owls are expected on two of the three days, so the search ends at index 0 or 1. The
    // index is also the number of days to wait after the competition starts.
    while (days[first]["home_clan_id"].AsString() != owls &&
           days[first]["away_clan_id"].AsString() != owls) {
        ++first;
    }
    const Json& day = days[first];
    const std::string other = day["home_clan_id"].AsString() == owls
                                  ? day["away_clan_id"].AsString()
                                  : day["home_clan_id"].AsString();
    // Larks are Bob's and Wrens are Cat's, so whichever clan the draw put against the Owls decides
    // which client plays the opponent. The draw's order is not assumed anywhere in this test.
    WireClient& rival = other == larks ? bob : cat;
    // Only the match day and the opposing player vary. The opposing clan stays the same, so a
    // refused attack differs from the accepted one in just one respect at a time.
    const auto attack = [&](const Json& schedule, const std::string& against) {
        return ann.Send("CreateLeagueMemberMatch", {{"ScheduleId", schedule["id"]},
                                                    {"ClanId", owls},
                                                    {"OtherClanId", other},
                                                    {"OtherUserId", against}});
    };
    // The request is complete and correct, but the season only has its schedule so far; the
    // competition has not begun. The same request is accepted once the clock has moved.
    EXPECT_EQ(attack(day, rival.user.id), static_cast<int>(SeasonIsNotInCompetitionPeriod));
    AdvanceTo(season["competition_start_time"]);
    // AdvanceTo left the clock a minute into the first match day, so whole days land a minute into
    // the wanted one: 0 seconds more for index 0, 86400 more for index 1.
    Clock::Advance(first * 24 * 3600);
    // Dan leads the Bats, who are not in the opposing clan or even in this season, so he is no
    // valid opponent although the day is right.
    EXPECT_EQ(attack(day, dan.user.id), static_cast<int>(MatchInformationInvalid));
    // The remainder keeps the index within the three days. With first at 0 or 1 this picks day 1
    // or 2, which is not the day the clock stands on.
    EXPECT_EQ(attack(days[(first + 1) % 3], rival.user.id),
              static_cast<int>(WrongScheduleMatchDay));
    // The steps below need a match to exist, so a failure here ends the test. The accepted attack
    // comes after the refused ones, which have to leave no match behind.
    ASSERT_EQ(attack(day, rival.user.id), 0);
    const Json match = ann.data["MemberMatches"][0];
    // Ann's match from the line above is still open, so a second attack on the same day is
    // refused.
    EXPECT_EQ(attack(day, rival.user.id), static_cast<int>(LeagueMatchInvalidStatus));
    // The rival tries first, while the match has no result, so that the refusal is about who
    // reports. Afterwards Ann sends the same kind of report and it is accepted.
    EXPECT_EQ(rival.Send("UpdateLeagueMemberMatchResult", {{"ScheduleId", day["id"]},
                                                           {"MemberMatchId", match["id"]},
                                                           {"WinnerId", rival.user.id}}),
              static_cast<int>(WrongCredential))
        << "the attacker reports";
    EXPECT_EQ(ann.Send("UpdateLeagueMemberMatchResult", {{"ScheduleId", day["id"]},
                                                         {"MemberMatchId", match["id"]},
                                                         {"WinnerId", ann.user.id}}),
              0);

    // Passing the end of the competition closes all three match days, including the two on which
    // nobody attacked.
    AdvanceTo(season["competition_end_time"]);
    const Json last = Season(ann, "GetLastSeason", owls);
    EXPECT_EQ(last["status"].AsInt(), static_cast<int>(SeasonStatus::Completed));
    EXPECT_EQ(ann.Send("GetLeagueAssignments", {{"SeasonId", id}}), 0);
    std::map<std::string, std::string> standings;
    for (const Json& clan : ann.data["LeagueClans"].AsArray()) {
        standings[clan["clan_id"].AsString()] =
            fmt::format("{}/{}/{}", clan["number_of_clan_battle_win"].AsInt(),
                        clan["number_of_clan_battle_draw"].AsInt(), clan["trophy_points"].AsInt());
    }
    // The clan that is neither the Owls nor their first opponent. Its two days both pass without a
    // match.
    const std::string third = other == larks ? wrens : larks;
    // A won day gives 3 points and a drawn one 1, and a day without matches counts as drawn. The
    // Owls have 3 + 1 = 4, the clan they beat has 0 + 1 = 1, and the third has 1 + 1 = 2.
    EXPECT_EQ(standings, (std::map<std::string, std::string>{
                             {owls, "1/1/4"}, {other, "0/1/1"}, {third, "0/2/2"}}));
    // The points from the league are expected on the clan itself as well, where they remain
    // readable apart from the season.
    EXPECT_EQ(ann.Send("GetClanInfo", {{"ClanId", owls}}), 0);
    EXPECT_EQ(ann.data["Clan"]["league_master_trophy_points"].AsInt(), 4);

    // With the first season over, the active one is its successor. It exists before its
    // registration opens, so its status is checked once before and once after the clock reaches
    // that date.
    const Json next = Season(ann);
    EXPECT_EQ(next["id"].AsString(), "2");
    EXPECT_EQ(next["status"].AsInt(), static_cast<int>(SeasonStatus::CommingSoon));
    AdvanceTo(next["registration_start_time"]);
    EXPECT_EQ(Season(ann)["status"].AsInt(), static_cast<int>(SeasonStatus::OpenForRegistration));
}

// Owls meet Larks on one match day. Only Ann reports her match; the two that are still being
// played when the day ends are closed as draws, and the day counts as it then stands.
TEST_F(SocialApiTest, AMatchDayClosesTheMatchesLeftOpen) {
    const std::string owls = Found(ann, "Owls");
    const std::string larks = Found(bob, "Larks");
    // Found makes open clans by default, so both join at once and each side has two members: Ann
    // and Dan against Bob and Cat.
    EXPECT_EQ(Join(dan, owls), 0);
    EXPECT_EQ(Join(cat, larks), 0);
    const Json season = Season(ann);
    const std::string id = season["id"].AsString();
    for (auto [leader, clan] : {std::pair(&ann, owls), {&bob, larks}}) {
        EXPECT_EQ(leader->Send("SendSeasonEnrollment", {{"SeasonId", id}, {"ClanId", clan}}), 0);
    }
    // Goes straight past the end of registration to the start of the competition. The draw is
    // still expected to have taken place, as the next request reads the league from it.
    AdvanceTo(season["competition_start_time"]);
    const std::string league =
        Season(ann, "GetActiveSeason", owls)["current_clan_league_id"].AsString();
    ASSERT_EQ(ann.Send("GetLeagueSchedules", {{"LeagueId", league}}), 0);
    // Two clans meet once, so there is a single match day. An ASSERT, because that day's id is
    // used in all the requests that follow.
    ASSERT_EQ(ann.data["Schedules"].Size(), 1u);
    const Json day = ann.data["Schedules"][0];
    const auto attack = [&](WireClient& attacker, const std::string& clan,
                            const std::string& otherClan, const WireClient& against) {
        EXPECT_EQ(attacker.Send("CreateLeagueMemberMatch", {{"ScheduleId", day["id"]},
                                                            {"ClanId", clan},
                                                            {"OtherClanId", otherClan},
                                                            {"OtherUserId", against.user.id}}),
                  0);
        // The reply lists the day's matches with the new one at the end, so the last id belongs to
        // the attack just made. Reading the first would give Ann's match to Dan as well.
        return attacker.data["MemberMatches"][attacker.data["MemberMatches"].Size() - 1]["id"];
    };
    const Json annsMatch = attack(ann, owls, larks, bob);
    // Ann's result is sent before the day ends, which makes hers the one match with a winner.
    EXPECT_EQ(ann.Send("UpdateLeagueMemberMatchResult", {{"ScheduleId", day["id"]},
                                                         {"MemberMatchId", annsMatch},
                                                         {"WinnerId", ann.user.id}}),
              0);
    const Json dansMatch = attack(dan, owls, larks, cat);
    // The id is not kept because Bob does nothing more with this match. It is there to be left
    // open, and it goes the other way, with the Larks attacking.
    attack(bob, larks, owls, ann);

    // The clock stood a minute into the match day, so 24 hours more put it a minute past the day's
    // end.
    Clock::Advance(24 * 3600);
    // Dan cancels his own match, which was open when the day ended. The refusal shows that the
    // day's closing comes before a late request is looked at; otherwise his draw would vanish from
    // the counts.
    EXPECT_EQ(dan.Send("UpdateLeagueMemberMatchStatus",
                       {{"MemberMatchId", dansMatch},
                        {"NewStatus", static_cast<int>(LeagueMemberMatchStatus::Cancelled)}}),
              static_cast<int>(LeagueMatchInvalidStatus))
        << "a day that is over is not called off";
    EXPECT_EQ(ann.Send("GetLeagueMemberMatch", {{"ScheduleId", day["id"]}}), 0);
    std::string matches;
    for (const Json& match : ann.data["MemberMatches"].AsArray()) {
        const bool ended =
            match["status"].AsInt() == static_cast<int>(LeagueMemberMatchStatus::Completed);
        // Anything other than Ann as winner is written as "-", so a draw appears as ended without
        // her. The matches come in the order they were begun, Ann's first.
        matches += fmt::format("{}:{} ", ended ? "ended" : "open",
                               match["winner_member_id"].AsString() == ann.user.id ? "ann" : "-");
    }
    EXPECT_EQ(matches, "ended:ann ended:- ended:- ") << "all three ended";
    EXPECT_EQ(ann.Send("GetLeagueAssignments", {{"SeasonId", id}}), 0);
    std::map<std::string, std::string> counts;
    for (const Json& clan : ann.data["LeagueClans"].AsArray()) {
        counts[clan["clan_id"].AsString()] = fmt::format(
            "{} played {}/{}/{}", clan["number_of_member_match_played"].AsInt(),
            clan["number_of_member_match_win"].AsInt(), clan["number_of_member_match_draw"].AsInt(),
            clan["number_of_member_match_lose"].AsInt());
    }
    // All three matches count for both clans, whichever side attacked. One win for Ann and two
    // draws give the Owls 1/2/0, and the same three matches seen from the Larks are 0/2/1.
    EXPECT_EQ(counts, (std::map<std::string, std::string>{{owls, "3 played 1/2/0"},
                                                          {larks, "3 played 0/2/1"}}));

    // The winner of the day is read once the competition is over. The Owls take it with one match
    // won against none, the two draws favouring neither side.
    AdvanceTo(season["competition_end_time"]);
    EXPECT_EQ(ann.Send("GetLeagueSchedules", {{"LeagueId", league}}), 0);
    const Json& ended = ann.data["Schedules"][0];
    EXPECT_EQ(ended["number_of_match_draw"].AsInt(), 2);
    EXPECT_EQ(ended["winner_clan_id"].AsString(), owls);
}

// The three players fill the clan to its limit, and then each leader in turn leaves. The lead is
// expected to pass first to a member with a role, then to whoever remains, and the clan to become
// inactive when nobody does.
TEST_F(SocialApiTest, ALeaderWhoGoesHandsTheClanOn) {
    const std::string owls = Found(ann, "Owls");
    for (WireClient* member : {&bob, &cat}) {
        EXPECT_EQ(Join(*member, owls), 0);
    }
    EXPECT_EQ(ann.Send("UpdateClanMemberRole",
                       {{"ClanId", owls}, {"ClanMemberId", cat.user.id}, {"Role", "Elder"}}),
              0);
    // Cat is not the leader, so it is the Elder role given just above that lets her remove Bob.
    EXPECT_EQ(SetStatus(cat, owls, bob, ClanMemberStatus::KickedOut), 0) << "a role gives rights";
    EXPECT_EQ(Join(bob, owls), 0) << "one who was kicked out may ask again";
    // Ann does the asking throughout, even after she has left, so clan information has to be open
    // to outsiders. The last return names std::string because both returns of a lambda must deduce
    // the same type.
    const auto leader = [&] {
        EXPECT_EQ(ann.Send("GetClanInfo", {{"ClanId", owls}, {"IncludeMemberInfo", true}}), 0);
        for (const Json& member : ann.data["Clan"]["clan_members"].AsArray()) {
            if (member["role"].AsString() == "Leader") {
                return member["user_id"].AsString();
            }
        }
        return std::string("nobody");
    };
    EXPECT_EQ(SetStatus(ann, owls, ann, ClanMemberStatus::Left), 0);
    EXPECT_EQ(leader(), cat.user.id) << "one who holds a role comes first";
    EXPECT_EQ(SetStatus(cat, owls, cat, ClanMemberStatus::Left), 0);
    EXPECT_EQ(leader(), bob.user.id);
    EXPECT_EQ(SetStatus(bob, owls, bob, ClanMemberStatus::Left), 0);
    EXPECT_EQ(leader(), "nobody");
    // Reads the reply that the leader check on the line before left in Ann's data, so no request
    // by Ann may come between the two.
    EXPECT_EQ(ann.data["Clan"]["status"].AsInt(), static_cast<int>(ClanStatus::Inactive));
    // The clan can still be fetched by its id once it is inactive, but a search by name no longer
    // lists it.
    EXPECT_EQ(dan.Send("SearchClanByName", {{"Keyword", "owl"}}), 0);
    EXPECT_EQ(Names(dan.data["Clans"]), "");
}

// A player's old account merges into their new one, which may be in a clan already. Each case
// says where each was, which clans the new account is then in, and who is left in Owls.
// Each case has players and clans of its own, numbered by the round.
TEST_F(SocialApiTest, AMergeLeavesThePlayerInOneClan) {
    // Where an account stands before the merge. The two ways of leading differ in whether another
    // player is in the clan to take over.
    enum Place { Nowhere, LeadsOwls, LeadsOwlsAlone, InOwls, AsksOwls, LeadsLarks };
    // The two expected strings are built by the loop below: heirClans lists the new account's
    // clans with its status in each, 1 for a member and 0 for one who asks, and owls lists who is
    // in Owls, or "closed". The braces in heirClans take the round's number.
    struct Case {
        const char* what;
        Place old;
        Place heir;
        const char* heirClans;
        const char* owls;
    };
    const Case cases[] = {
        {"the old account led a clan, the new one leads another", LeadsOwls, LeadsLarks,
         "Larks{}:1 ", "other:Leader "},
        {"the old account led a clan alone", LeadsOwlsAlone, LeadsLarks, "Larks{}:1 ", "closed"},
        {"the old account was a participant", InOwls, LeadsLarks, "Larks{}:1 ", "other:Leader "},
        {"the old account asked to join", AsksOwls, LeadsLarks, "Larks{}:1 ", "other:Leader "},
        {"both were in the same clan", LeadsOwls, InOwls, "Owls{}:1 ",
         "other:Leader new:Participant "},
        {"the new account was in no clan", LeadsOwls, Nowhere, "Owls{}:1 ",
         "new:Leader other:Participant "},
        {"the new account asks to join as the old one did", AsksOwls, Nowhere, "Owls{}:0 ",
         "other:Leader new:Asks "},
    };
    int round = 0;
    // All rounds share one server, so the number goes into the clan names, the phones and the
    // Facebook id. Without it the second round would meet the names and accounts of the first.
    for (const Case& merge : cases) {
        SCOPED_TRACE(merge.what);
        const std::string n = std::to_string(++round);
        const std::string owlsName = "Owls" + n;
        // The old and the new account use the same phone name, while the other player has one of
        // their own. The new account differs from the old by logging in with a Facebook id.
        WireClient old(server->ApiUrl(), "phone " + n);
        WireClient other(server->ApiUrl(), "other phone " + n);
        WireClient heir(server->ApiUrl(), "phone " + n);
        ASSERT_EQ(old.Login(), 0);
        ASSERT_EQ(other.Login(), 0);
        ASSERT_EQ(heir.Login("1", {{"FacebookId", "10000000000" + n}}), 0);

        // Both leading places have the old account found the Owls. In the remaining cases the
        // other player founds them, so there is a leader who stays whatever becomes of the old
        // account.
        const bool oldLeads = merge.old == LeadsOwls || merge.old == LeadsOwlsAlone;
        // The clan needs approval only where the old account is meant to be left asking. In the
        // other cases it is open, so that joining makes a member at once.
        const std::string owls =
            Found(oldLeads ? old : other, owlsName.c_str(), merge.old == AsksOwls ? 1 : 0);
        // Skipped for LeadsOwlsAlone, which leaves the clan without anyone to inherit it and so
        // leads to "closed".
        if (merge.old == LeadsOwls) {
            EXPECT_EQ(Join(other, owls), 0);
        }
        if (merge.old == InOwls || merge.old == AsksOwls) {
            EXPECT_EQ(Join(old, owls), 0);
        }
        // Here old, other and new are all in the Owls, which is just the limit of three.
        if (merge.heir == InOwls) {
            EXPECT_EQ(Join(heir, owls), 0);
        }
        if (merge.heir == LeadsLarks) {
            Found(heir, ("Larks" + n).c_str());
        }
        // The merge is set off here, after both accounts have taken their places. An ASSERT, since
        // the checks that follow mean nothing if the old account is still there.
        ASSERT_EQ(old.Send("DeleteUserData", {{"TargetUserId", old.user.id}}), 0);

        EXPECT_EQ(heir.Send("GetMemberClans"), 0);
        // The pattern is chosen at run time, so fmt::runtime is needed in place of a constant
        // format string. In round 1 "Larks{}:1 " becomes "Larks1:1 ".
        EXPECT_EQ(Names(heir.data["Clans"], "current_user_status"),
                  fmt::format(fmt::runtime(merge.heirClans), n));
        EXPECT_EQ(other.Send("GetClanInfo", {{"ClanId", owls}, {"IncludeMemberInfo", true}}), 0);
        const Json& clan = other.data["Clan"];
        std::string members;
        for (const Json& member : clan["clan_members"].AsArray()) {
            // Everyone but the new account is written as "other", so an old account left behind
            // would add a second "other" entry and fail the comparison.
            const bool isNew = member["user_id"].AsString() == heir.user.id;
            const bool asks =
                member["status"].AsInt() == static_cast<int>(ClanMemberStatus::JoinPending);
            members += fmt::format("{}:{} ", isNew ? "new" : "other",
                                   asks ? "Asks" : member["role"].AsString());
        }
        const bool closed = clan["status"].AsInt() == static_cast<int>(ClanStatus::Inactive);
        // A closed clan is compared by its status alone; its member list is not looked at.
        EXPECT_EQ(closed ? std::string("closed") : members, merge.owls);
    }
}

TEST_F(SocialApiTest, ClansAreFoundByNameByFitAndByTheirCounts) {
    const std::string owls = Found(ann, "Night Owls");
    Found(bob, "Larks", 1);
    const std::string wrens = Found(cat, "Owlish Wrens");
    EXPECT_EQ(Join(dan, wrens), 0);
    // Sends the points as plain JSON objects with a name and a value, without the helper that the
    // other tests use for the same field.
    const auto add = [&](WireClient& member, const std::string& clanId, int xp) {
        return member.Send(
            "UpdateGameClanStatPoint",
            {{"ClanId", clanId},
             {"StatValues", Json::Array({Json::Object({{"name", "clan_xp"}, {"value", xp}})})}});
    };
    EXPECT_EQ(add(ann, owls, 5), 0);
    // Dan adds 7 and then 1 to the Wrens, giving 8. The amounts are added to the clan's count, not
    // stored in place of it.
    EXPECT_EQ(add(dan, wrens, 7), 0);
    EXPECT_EQ(add(dan, wrens, 1), 0);

    // The keyword matches in any letter case and anywhere in the name: at the end of "Night Owls"
    // and at the start of "Owlish Wrens".
    EXPECT_EQ(bob.Send("SearchClanByName", {{"Keyword", "OWL"}}), 0);
    EXPECT_EQ(Names(bob.data["Clans"]), "Night Owls:1 Owlish Wrens:2 ");
    // Pages count from 1, so with one clan to a page the second page holds the second result of
    // the search above.
    EXPECT_EQ(bob.Send("SearchClanByName", {{"Keyword", "owl"}, {"Limit", 1}, {"Page", 2}}), 0);
    EXPECT_EQ(Names(bob.data["Clans"]), "Owlish Wrens:2 ");
    EXPECT_EQ(bob.Send("GetRecommendedClans"), 0);
    // The fuller clan comes first here, the reverse of the search order. The Larks are closed and
    // are left out.
    EXPECT_EQ(Names(bob.data["Clans"]), "Owlish Wrens:2 Night Owls:1 ") << "not the closed one";
    EXPECT_EQ(dan.Send("GetRecommendedClans"), 0);
    // Dan's answer keeps two rules apart: the Wrens are missing because he is in them, and the
    // Larks because they are closed.
    EXPECT_EQ(Names(dan.data["Clans"]), "Night Owls:1 ") << "not one's own";

    // Field 2 ranks by clan_xp. Unlike the recommendations, the board includes the closed Larks,
    // with 0 points and in third place; ranks start at 1.
    EXPECT_EQ(bob.Send("GetClanLeaderBoard", {{"FieldName", 2}, {"SelectOption", "TopOnly"}}), 0);
    EXPECT_EQ(Names(bob.data["Leaders"], "clan_xp"), "Owlish Wrens:8 Night Owls:5 Larks:0 ");
    EXPECT_EQ(bob.data["Leaders"][2]["rank"].AsInt(), 3);
    EXPECT_EQ(ann.Send("GetMemberClans"), 0);
    EXPECT_EQ(Names(ann.data["Clans"], "current_user_status"), "Night Owls:1 ");
}

// Goes through the counting operations one after another, mostly with one player writing and
// another reading, to show that the totals are kept by the backend and not by the client that sent
// them.
TEST_F(SocialApiTest, CountsAddUpForPlayersObjectsEventsAndBoards) {
    const auto gain = [&](float delta) {
        return bob.Send(
            "AddUserStatPoint",
            {{"UserStatPoints",
              Json::Array({Json::Object({{"field_name", "wins"}, {"delta", delta}})})}});
    };
    EXPECT_EQ(gain(2), 0);
    EXPECT_EQ(gain(1.5f), 0);
    EXPECT_EQ(ann.Send("GetUserStatPoint", {{"OtherUserId", bob.user.id}}), 0);
    // 2 + 1.5 is exactly 3.5 in binary floating point, so the values can be compared for equality.
    EXPECT_EQ(ann.data["user_stats"][0]["field_value_float"].AsDouble(), 3.5);

    // The field type decides which value member is sent: 1 goes with field_value_int and 0 with
    // field_value_char. The value is merged into the common part, so one helper serves both.
    const auto object = [&](const char* field, int type, Json::Members value) {
        Json point =
            Json::Object({{"object_id", "tree"}, {"field_name", field}, {"field_type", type}});
        point.Merge(std::move(value));
        return ann.Send("AddServerObjectStatPoint", {{"ObjectStatPoints", Json::Array({point})}});
    };
    EXPECT_EQ(object("apples", 1, {{"field_value_int", 3}}), 0);
    EXPECT_EQ(object("apples", 1, {{"field_value_int", 4}}), 0);
    EXPECT_EQ(object("owner", 0, {{"field_value_char", "Ann"}}), 0);
    EXPECT_EQ(
        bob.Send("GetServerObjectStatPoint",
                 {{"ObjectStatPoints",
                   Json::Array({Json::Object({{"object_id", "tree"}, {"field_name", "apples"}}),
                                Json::Object({{"object_id", "tree"}, {"field_name", "owner"}})})}}),
        0);
    // The two integer amounts are summed, 3 + 4 = 7. The points come back in the order in which
    // they were asked for, which is what makes the fixed indexes right.
    EXPECT_EQ(bob.data["ObjectStatPoints"][0]["field_value_int"].AsInt(), 7);
    EXPECT_EQ(bob.data["ObjectStatPoints"][1]["field_value_char"].AsString(), "Ann");

    // These three values together name one event object. They are copied before anything is added,
    // so that the later requests address the same object.
    const Json::Members keys{{"EventId", 4}, {"EventType", 0}, {"RunningNumber", 2}};
    Json::Members asked = keys;
    // The proposed object supplies its level, 3, but the 99 points it claims are not taken over
    // and the count begins at 0.
    asked.emplace_back("NewObjectInfo",
                       WireClient::Hidden(R"({"event_id":4,"level":3,"object_point":99})"));
    EXPECT_EQ(ann.Send("GetGameEventObject", asked), 0);
    EXPECT_EQ(ann.data["GameEventObject"]["level"].AsInt(), 3);
    EXPECT_EQ(ann.data["GameEventObject"]["object_point"].AsInt(), 0) << "points are the backend's";
    Json::Members delta = keys;
    delta.emplace_back("Delta", 6);
    EXPECT_EQ(bob.Send("UpdateGameEventObjectPoint", delta), 0);
    EXPECT_EQ(ann.Send("GetGameEventObject", keys), 0);
    // Bob added the points and Ann reads them, so the object is shared between players and not
    // kept for each of them.
    EXPECT_EQ(ann.data["GameEventObject"]["object_point"].AsInt(), 6);

    // The amount is sent as text, while the reply gives the new total as a number. It is the
    // running total for that player on that board, which the four calls below rely on.
    const auto add = [&](WireClient& player, const char* board, int amount) {
        EXPECT_EQ(player.Send("AddUserLeaderboard",
                              {{"LeaderboardDatas",
                                Json::Object({{"attr_name", board},
                                              {"attr_value", fmt::format("{}", amount)}})}}),
                  0);
        return player.data["score"].AsInt();
    };
    EXPECT_EQ(add(ann, "north", 5), 5);
    EXPECT_EQ(add(ann, "north", 2), 7);
    EXPECT_EQ(add(bob, "south", 9), 9);
    EXPECT_EQ(add(ann, "south", 1), 1);
    EXPECT_EQ(bob.Send("GetLeaderboardByUser", {{"LeaderboardUserId", ann.user.id}}), 0);
    // The total 5 + 2 = 7 is looked for as quoted text in the whole reply, since boards send their
    // values as strings and the place of each board in the list is not assumed.
    EXPECT_EQ(bob.data["Leaderboards"].Dump().find("\"attr_value\":\"7\"") != std::string::npos,
              true);
    EXPECT_EQ(
        ann.Send("GetLeaderBoardByZone", {{"ReferenceEventNames", Json::Array({"north", "south"})},
                                          {"UserEventName", "north"}}),
        0);
    // The zone adds up both boards: Bob has 9 from the south, and Ann has 7 + 1 = 8, so he comes
    // first. UserScore covers only the named board, north, and so stays at 7 for her.
    EXPECT_EQ(ann.data["Leaders"][0]["user_id"].AsString(), bob.user.id);
    EXPECT_EQ(ann.data["Leaders"][1]["score"].AsInt(), 8);
    EXPECT_EQ(ann.data["UserScore"]["score"].AsInt(), 7);

    EXPECT_EQ(
        bob.Send("AddGameUserEventHistory", {{"GameEventName", "s1"},
                                             {"GameEventDetail", "first"},
                                             {"UserList", Json::Array({bob.user.id, ann.user.id})},
                                             {"MaxHistoryRecords", 2}}),
        0);
    for (const char* detail : {"second", "third"}) {
        EXPECT_EQ(ann.Send("AddGameUserEventHistory", {{"GameEventName", "s1"},
                                                       {"GameEventDetail", detail},
                                                       {"UserList", Json::Array({ann.user.id})},
                                                       {"MaxHistoryRecords", 2}}),
                  0);
    }
    EXPECT_EQ(ann.Send("GetGameUserEventHistory", {{"EventName", "s1"}}), 0);
    // Ann was given three records with room for two, so "first" is dropped and the newest is
    // listed first. Bob received only "first" and still has it, so the limit applies to each
    // player's own history.
    EXPECT_EQ(ann.data["GameEvents"].Size(), 2u);
    EXPECT_EQ(ann.data["GameEvents"][0]["event_details"].AsString(), "third");
    EXPECT_EQ(bob.Send("GetGameUserEventHistory", {{"EventName", "s1"}}), 0);
    EXPECT_EQ(bob.data["GameEvents"][0]["event_details"].AsString(), "first");
}

// Each kind of count, added to past the largest int and, where it may fall, past the smallest.
TEST_F(SocialApiTest, CountsStopAtTheBoundsOfTheirType) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    const std::string owls = Found(ann, "Owls");
    EXPECT_EQ(Join(bob, owls), 0);
    // The league row needs a league that contains the clan, so the clan is enrolled and the draw
    // made before the table is built.
    const std::string league = Drawn(ann, owls);
    // Returns the reply by value, so a caller can index into it within one expression and later
    // requests by the same client do not disturb a result already taken.
    const auto read = [](WireClient& by, const char* operation, Json::Members fields) {
        EXPECT_EQ(by.Send(operation, std::move(fields)), 0) << operation;
        return by.data;
    };
    const auto event = [](Json::Members more) {
        Json::Members keys{{"EventId", 4}, {"EventType", 0}, {"RunningNumber", 2}};
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // Gives a whole one-element list for the same object and field, with or without an amount, so
    // that writing and reading cannot drift apart.
    const auto apples = [](Json::Members more) {
        Json point =
            Json::Object({{"object_id", "tree"}, {"field_name", "apples"}, {"field_type", 1}});
        point.Merge(Json::Object(std::move(more)));
        return Json::Array({point});
    };
    const auto eventPoints = [&](int delta) {
        return bob.Send("UpdateGameEventObjectPoint", event({{"Delta", delta}}));
    };
    const auto objectPoints = [&](int delta) {
        return ann.Send("AddServerObjectStatPoint",
                        {{"ObjectStatPoints", apples({{"field_value_int", delta}})}});
    };
    // Kept as named functions because two rows use the same pair, one towards the largest value
    // and one towards the smallest.
    const auto eventStored = [&] {
        return read(ann, "GetGameEventObject", event({}))["GameEventObject"]["object_point"]
            .AsInt();
    };
    const auto objectStored = [&] {
        const Json points =
            read(bob, "GetServerObjectStatPoint", {{"ObjectStatPoints", apples({})}});
        return points["ObjectStatPoints"][0]["field_value_int"].AsInt();
    };
    // A row adds the amount it is given and reads the stored count back through a separate
    // request. The clan, member and league counts appear only with the upper bound, since they
    // refuse negative amounts.
    const struct {
        const char* what;
        std::function<int(int)> add;
        std::function<int()> stored;
        int bound;
    } counts[] = {
        {"a clan's count",
         [&](int delta) {
             return bob.Send(
                 "UpdateGameClanStatPoint",
                 {{"ClanId", owls}, {"StatValues", StatValues({Points("clan_xp", delta)})}});
         },
         [&] {
             return read(ann, "GetClanInfo", {{"ClanId", owls}})["Clan"]["clan_xp"].AsInt();
         },
         kMost},
        {"a member's count",
         [&](int delta) {
             return bob.Send("UpdateClanMemberStatPoint",
                             {{"ClanId", owls},
                              {"ClanMemberId", bob.user.id},
                              {"StatValues", StatValues({Points("number_match_played", delta)})}});
         },
         [&] {
             const Json members =
                 read(ann, "GetClanMemberByIdList",
                      {{"ClandId", owls}, {"UserIdList", Json::Array({bob.user.id})}});
             return members["ClanMembers"][0]["number_match_played"].AsInt();
         },
         kMost},
        {"a league count",
         [&](int delta) {
             return ann.Send(
                 "UpdateLeagueClanStatPoint",
                 {{"LeagueId", league},
                  {"ClanId", owls},
                  {"StatValues", StatValues({Points("number_of_member_match_win", delta)})}});
         },
         [&] {
             const Json clans = read(ann, "GetLeagueAssignments", {{"SeasonId", "1"}});
             return clans["LeagueClans"][0]["number_of_member_match_win"].AsInt();
         },
         kMost},
        {"an event object's points", eventPoints, eventStored, kMost},
        {"an event object's points, falling", eventPoints, eventStored, kLeast},
        {"an object's stat point", objectPoints, objectStored, kMost},
        {"an object's stat point, falling", objectPoints, objectStored, kLeast},
    };
    for (const auto& count : counts) {
        // From 0 the first addition reaches the largest int and the second would pass it. A
        // falling row begins where the rising one stopped: 2147483647 - 2147483648 is -1, and the
        // second step would pass the smallest int. Both additions are expected to succeed, with
        // the count held at the bound.
        EXPECT_EQ(count.add(count.bound), 0) << count.what;
        EXPECT_EQ(count.add(count.bound), 0) << count.what;
        EXPECT_EQ(count.stored(), count.bound) << count.what;
    }
}

// Members add what their play earns. The backend counts the members, and the seasons give the
// trophies that the draw goes by. Nobody takes a count away.
TEST_F(SocialApiTest, PlayersAddOnlyToTheCountsThatAreTheirs) {
    const std::string owls = Found(ann, "Owls");
    EXPECT_EQ(Join(bob, owls), 0);
    const std::string league = Drawn(ann, owls);
    // Takes several points so that an allowed and a forbidden count can travel in one request.
    const auto toClan = [&](WireClient& by, std::initializer_list<StatPoint> points) {
        return by.Send("UpdateGameClanStatPoint",
                       {{"ClanId", owls}, {"StatValues", StatValues(points)}});
    };
    const auto toLeague = [&](StatPoint point) {
        return ann.Send(
            "UpdateLeagueClanStatPoint",
            {{"LeagueId", league}, {"ClanId", owls}, {"StatValues", StatValues({point})}});
    };
    // The code tells why a request was turned down. A count that players may not touch gives
    // WrongCredential even to the leader, while a negative amount gives a different code for the
    // clan, the member and the league.
    const struct {
        const char* what;
        std::function<int()> add;
        ApiErrorCode code;
    } refused[] = {
        {"a participant adds league trophies",
         [&] { return toClan(bob, {Points("league_master_trophy_points", 5000)}); },
         WrongCredential},
        {"the leader adds them along with experience",
         [&] {
             // Experience alone would be accepted. Sent together with trophies, the whole request
             // is refused, and the final check finds clan_xp still at 0, so the allowed half was
             // not stored either.
             return toClan(ann, {Points("clan_xp", 5), Points("league_master_trophy_points", 1)});
         },
         WrongCredential},
        {"the leader adds trophies in the league",
         [&] { return toLeague(Points("trophy_points", 5)); }, WrongCredential},
        {"a member adds to the count of members",
         [&] { return toClan(bob, {Points("number_of_members", 1)}); }, WrongCredential},
        {"a participant takes experience away",
         [&] { return toClan(bob, {Points("clan_xp", -1000000)}); }, MissingRequiredField},
        {"a member takes from his own counts",
         [&] {
             return bob.Send("UpdateClanMemberStatPoint",
                             {{"ClanId", owls},
                              {"ClanMemberId", bob.user.id},
                              {"StatValues", StatValues({Points("number_match_played", -1)})}});
         },
         ClanMemberUpdateFailed},
        {"the leader takes from a league count",
         [&] { return toLeague(Points("number_of_clan_battle_win", -1)); }, InvalidLeagueClanInfo},
    };
    for (const auto& forbidden : refused) {
        EXPECT_EQ(forbidden.add(), static_cast<int>(forbidden.code)) << forbidden.what;
    }
    // The permitted additions come after the refusals. They show that a participant may add to the
    // level and the leader to a league count, so the refusals are not simply a closed door.
    EXPECT_EQ(toClan(bob, {Points("level", 50)}), 0);
    EXPECT_EQ(toLeague(Points("number_of_member_match_win", 2)), 0);

    ASSERT_EQ(ann.Send("GetClanInfo", {{"ClanId", owls}}), 0);
    const Json& clan = ann.data["Clan"];
    // Level 50 comes from the accepted request. No experience, two members and no trophies show
    // that none of the refused ones left a trace.
    EXPECT_EQ(
        fmt::format("{}/{}/{}/{}", clan["level"].AsInt(), clan["clan_xp"].AsInt(),
                    clan["number_of_members"].AsInt(), clan["league_master_trophy_points"].AsInt()),
        "50/0/2/0");
    ASSERT_EQ(ann.Send("GetLeagueAssignments", {{"SeasonId", "1"}}), 0);
    // The Owls are the only clan that enrolled, so the first entry is theirs. The trophies remain
    // at 0 and the wins stand at the 2 that were added.
    const Json& standing = ann.data["LeagueClans"][0];
    EXPECT_EQ(fmt::format("{}/{}", standing["trophy_points"].AsInt(),
                          standing["number_of_member_match_win"].AsInt()),
              "0/2");
}

// What a clan is founded or changed with is one of the values that its fields can hold, and its
// name shows no control characters.
TEST_F(SocialApiTest, AClanTakesOnlyTheValuesThatItsFieldsHold) {
    using namespace std::string_literals;
    const std::string owls = Found(ann, "Owls");
    ASSERT_EQ(ann.Send("GetClanInfo", {{"ClanId", owls}}), 0);
    // The whole reply is kept as text, so a change to any field it carries would show in the later
    // comparison, not just a change to the fields under test.
    const std::string before = ann.data.Dump();
    // One wrong field to a row, so that no row is refused because of another. The s suffix keeps
    // the text after the null character, where a plain literal would end at it. The last name
    // holds U+0085 in its two UTF-8 bytes, a control character beyond the ASCII range.
    const Json::Members wrong[] = {
        {{"Status", 999}},
        {{"Status", 0}},
        {{"JoinType", 7}},
        {{"JoinType", -1}},
        {{"RequiredMemberLevel", -5}},
        {{"RequiredMemberLevel", 1.5}},
        {{"RequiredMemberLevel", "2.5"}},
        {{"RequiredMemberLevel", 1e12}},
        {{"ClanName", "a\0b"s}},
        {{"ClanName", "Owls\nof the night"}},
        {{"ClanName", "Owls\x7f"}},
        {{"ClanName", "Owls\xc2\x85"}},
    };
    // Taken by value because the clan id is added and the fields are then moved into the request.
    // The text for the failure message has to be made before that.
    for (Json::Members fields : wrong) {
        const std::string shown = Json::Object(fields).Dump();
        fields.emplace_back("ClanId", owls);
        EXPECT_EQ(ann.Send("UpdateGameClan", std::move(fields)),
                  static_cast<int>(MissingRequiredField))
            << shown;
    }
    ASSERT_EQ(ann.Send("GetClanInfo", {{"ClanId", owls}}), 0);
    EXPECT_EQ(ann.data.Dump(), before) << "nothing was stored";

    EXPECT_EQ(bob.Send("AddGameClan", {{"ClanName", "a\0b"s}}),
              static_cast<int>(MissingRequiredField));
    EXPECT_EQ(bob.Send("AddGameClan", {{"ClanName", "Larks"}, {"ClanJoinType", 2}}),
              static_cast<int>(MissingRequiredField));
    EXPECT_EQ(bob.Send("AddGameClan", {{"ClanName", "Larks"}, {"RequiredMemberLevel", 2.5}}),
              static_cast<int>(MissingRequiredField));
    // None of the three refused foundings may leave a clan behind with Bob in it, not even one
    // whose name alone was acceptable.
    EXPECT_EQ(bob.Send("GetMemberClans"), 0);
    EXPECT_EQ(bob.data["Clans"].Size(), 0u);

    // The same fields with values they can hold are stored together in one request. A required
    // level of 0 marks the lower edge that is still allowed, while -5 above is not.
    EXPECT_EQ(ann.Send("UpdateGameClan", {{"ClanId", owls},
                                          {"ClanName", "Barn Owls"},
                                          {"JoinType", 1},
                                          {"RequiredMemberLevel", 0}}),
              0);
    const Json& clan = ann.data["Clan"];
    EXPECT_EQ(fmt::format("{}/{}/{}", clan["clan_name"].AsString(), clan["join_type"].AsInt(),
                          clan["required_member_level"].AsInt()),
              "Barn Owls/1/0");
}

// The program itself, on the real clock: a clan and its enrolment outlast a sudden end.
TEST(SocialProgram, AClanAndItsEnrolmentSurviveBeingKilled) {
    // The clock is not simulated here and no small limits are set, so the ids are read from the
    // replies and passed on instead of being assumed.
    ServerProcess server;
    WireClient ann(server.ApiUrl(), "ann's phone");
    ASSERT_EQ(ann.Login(), 0);
    ASSERT_EQ(ann.Send("AddGameClan", {{"ClanName", "Owls"}}), 0);
    const std::string clanId = ann.data["Clan"]["id"].AsString();
    ASSERT_EQ(ann.Send("GetActiveSeason"), 0);
    const std::string seasonId = ann.data["Season"]["id"].AsString();
    // Every step up to here is an ASSERT, because the check after the restart would say nothing if
    // the clan or its enrolment had not been accepted.
    ASSERT_EQ(ann.Send("SendSeasonEnrollment", {{"SeasonId", seasonId}, {"ClanId", clanId}}), 0);

    // Starts the program a second time without first asking it to save or shut down, so what is
    // found afterwards must already have been stored when the replies above were given.
    server.Start();
    // A new client takes the address afresh and logs in under the same phone name, which brings
    // back Ann's account. Finding the Owls among its clans below depends on that.
    WireClient again(server.ApiUrl(), "ann's phone");
    ASSERT_EQ(again.Login(), 0);
    ASSERT_EQ(again.Send("GetActiveSeason", {{"ClanId", clanId}}), 0);
    EXPECT_EQ(again.data["Season"]["id"].AsString(), seasonId);
    // Enrolment is kept with the clan's part in the season, so it is checked separately from the
    // season id, which a restarted server could give without remembering any clan.
    EXPECT_EQ(again.data["Season"]["current_clan_status"].AsInt(),
              static_cast<int>(SeasonEnrollmentStatus::Enrolled));
    EXPECT_EQ(again.Send("GetMemberClans"), 0);
    EXPECT_EQ(again.data["Clans"][0]["clan_name"].AsString(), "Owls");
}

}  // namespace
}  // namespace snug
