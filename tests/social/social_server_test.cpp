/*
 * Plays the social features through the engine against the test's backend, switching between users
 * with PlayAs. A call hands its result to a local through Into, while Done and Failed report
 * without one; Status then gives 0 or the error code, and the result is read after that. One long
 * story takes clans, trades, a league, stats and chat through an account merge, each part using
 * ids from the parts before it. Shorter tests cover membership, match history and stats kept for
 * offline use.
 */
#include "social/social_server_test.h"

#include "backend/api/api_error_code.h"
#include "backend/tarn_adaptor.h"
#include "model/records/league.h"
#include "model/records/player_match.h"
#include "model/records/transfer.h"
#include "model/util/time_text.h"
#include "platform/io/device.h"
#include "social/chat/chat_records.h"
#include "social/user_stats_helper.h"

namespace snug {
namespace {

using enum ClanMemberStatus;

struct Gift : BaseModel {
    Gift(std::string what = "", int howMany = 0) : item(std::move(what)), count(howMany) {}

    std::string item;
    int count = 0;
    SNUG_RECORD(Gift, BaseModel, item, count)
};

class SocialStory : public SocialServerTest {
protected:
    // The clan serves as request and result alike: Into writes the backend's clan over the one
    // sent, which gives the caller the id that later calls need.
    Clan Found(const char* name, ClanJoinType joinType) {
        Clan clan;
        clan.clan_name = name;
        clan.join_type = joinType;
        engine->AddGameClan(clan, Into(clan), Failed());
        EXPECT_EQ(Status(), 0);
        return clan;
    }
    // Asks on behalf of one clan, as the season's current_clan members tell of the clan that is
    // named.
    Season Active(const std::string& clanId) {
        Season season;
        engine->GetActiveSeason(clanId, SeasonMode::League, Into(season), Failed());
        EXPECT_EQ(Status(), 0);
        return season;
    }
    // Goes a minute beyond the given time, so that the clock is past the boundary: with 300
    // seconds to go it moves by 360.
    static void AdvanceTo(const std::string& time) {
        Clock::Advance(ParseServerTime(time).SecondsSince(Clock::Now()) + 60);
    }
};

TEST_F(SocialStory, ClanmatesTradePlayALeagueAndKeepTheirChatAcrossAMerge) {
    // Ann founds a clan that one must ask to join; Bob asks, as its leader if he could.
    const std::string ann = PlayAs("Ann");
    const Clan owls = Found("Owls", ClanJoinType::Close);
    const std::string bob = PlayAs("Bob");
    ClanMember asked;
    // The role asked for is not granted. Bob comes back as a Participant, and as pending, since
    // the clan is closed.
    engine->SendJoinClanRequest(owls.id, "Leader", Into(asked), Failed());
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(asked.status, JoinPending);
    EXPECT_EQ(asked.role, "Participant");

    PlayAs("Ann");
    std::vector<ClanMember> waiting;
    engine->GetAllClanMembersOfClan(owls.id, JoinPending, 10, 1, Into(waiting), Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(waiting.size(), 1u);
    engine->UpdateClanMemberStatus(owls.id, waiting[0].user_id, Approved, Done(), Failed());
    ASSERT_EQ(Status(), 0);
    Clan info;
    engine->GetClanInfo(owls.id, true, Into(info), Failed());
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(info.number_of_members, 2);
    EXPECT_EQ(info.GetClanMemberIds(), (std::vector<std::string>{ann, bob}));

    // Ann offers a gift, which Bob buys and Ann hands over.
    TransferOrder order;
    order.CreateNewOrder(Gift("bone", 2));
    engine->AddGameTransferOrder(order, Into(order), Failed());
    ASSERT_EQ(Status(), 0);
    PlayAs("Bob");
    std::vector<TransferOrder> offered;
    engine->SearchGameTransferOrder(TransferOrderStatus::Waiting, Into(offered), 1, 10, Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].seller_id, ann);
    engine->UpdateGameTransferOrder(offered[0].AddBuyerDetail(Gift("bone", 2)), Done(), Failed());
    ASSERT_EQ(Status(), 0);
    PlayAs("Ann");
    engine->UpdateGameTransferOrder(offered[0].CompleteOrder(), Done(), Failed());
    ASSERT_EQ(Status(), 0);
    std::vector<TransferOrder> own;
    engine->GetGameTransferOrdersByUser(Into(own), Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].status, TransferOrderStatus::Completed);
    EXPECT_EQ(own[0].buyer_id, bob);

    // Both clans enrol, once each, while the season takes them.
    Season season = Active(owls.id);
    ASSERT_EQ(season.status, SeasonStatus::OpenForRegistration);
    engine->SendSeasonEnrollment(season.id, owls.id, Into(season), Failed());
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(season.current_clan_status, SeasonEnrollmentStatus::Enrolled);
    // The second enrolment must fail and leave the season's id in place, since Cat's clan enrols
    // with it next.
    engine->SendSeasonEnrollment(season.id, owls.id, Into(season), Failed());
    EXPECT_EQ(Status(), static_cast<int>(ApiErrorCode::ClanHasAlreadyEnrolled));
    const std::string cat = PlayAs("Cat");
    const Clan larks = Found("Larks", ClanJoinType::Open);
    engine->SendSeasonEnrollment(season.id, larks.id, Into(season), Failed());
    ASSERT_EQ(Status(), 0);

    // On the first match day Bob beats Cat, and the result stands.
    AdvanceTo(season.competition_start_time);
    PlayAs("Bob");
    // Read again, because the copy from registration is out of date: the status has moved on, and
    // the schedule is asked for by the season's league and group.
    season = Active(owls.id);
    ASSERT_EQ(season.status, SeasonStatus::InProgress);
    std::vector<LeagueSchedule> days;
    engine->GetLeagueSchedules(season.current_clan_league_id, season.current_clan_group_number,
                               false, Into(days), Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(days.size(), 1u);
    std::vector<LeagueMemberMatch> matches;
    // These calls hand over matches and schedules together. The lambda stores both and then runs
    // the callback that Done makes, so that Status works as it does for the other calls.
    const auto matchDay = [&](const std::vector<LeagueMemberMatch>& played,
                              const std::vector<LeagueSchedule>& schedules) {
        matches = played;
        days = schedules;
        Done()();
    };
    engine->CreateLeagueMemberMatch(days[0].id, owls.id, larks.id, cat, matchDay, Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(matches.size(), 1u);
    const std::string matchId = matches[0].id;
    engine->UpdateLeagueMemberMatchResult(days[0].id, matchId, owls.id, larks.id, cat, bob,
                                          R"({"stars":3})", matchDay, Failed());
    ASSERT_EQ(Status(), 0);
    // Names Cat as the winner of a match that already has its result. The refusal must change
    // nothing, so the matches are read from the backend again before the winner is checked.
    engine->UpdateLeagueMemberMatchResult(days[0].id, matchId, owls.id, larks.id, cat, cat, "",
                                          matchDay, Failed());
    EXPECT_EQ(Status(), static_cast<int>(ApiErrorCode::LeagueMatchInvalidStatus));
    engine->GetLeagueMemberMatch(days[0].id, Into(matches), Failed());
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(matches.at(0).winner_member_id, bob);
    EXPECT_EQ(matches[0].status, LeagueMemberMatchStatus::Completed);

    AdvanceTo(season.competition_end_time);
    engine->GetLastSeason(owls.id, SeasonMode::League, Into(season), Failed());
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(season.status, SeasonStatus::Completed);
    std::vector<LeagueClanInfo> standings;
    engine->GetLeagueAssignments(season.id, season.current_clan_league_id, Into(standings),
                                 Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(standings.size(), 2u);
    for (const LeagueClanInfo& standing : standings) {
        // The standings are told apart by clan, so their order does not matter. One match was
        // played: the Owls get one win and 3 trophy points, the Larks one lost member match.
        const bool isOwls = standing.clan_id == owls.id;
        EXPECT_EQ(standing.number_of_clan_battle_win, isOwls ? 1 : 0);
        EXPECT_EQ(standing.number_of_member_match_lose, isOwls ? 0 : 1);
        EXPECT_EQ(standing.clan.league_master_trophy_points, isOwls ? 3 : 0);
    }

    // Bob's stat points add up, and the match is in both players' history.
    UserStatsHelper& stats = UserStatsHelper::GetInstance();
    // Each round starts from a new point at 0 and sends only its own gain. The backend adds them
    // up, 3 + 2 = 5, in one entry for the field.
    for (const float gain : {3.0f, 2.0f}) {
        UserStatPoint wins("wins", 0, "");
        wins.AddValue(gain);
        std::vector<UserStatPoint> added;
        stats.AddUserStatPointToServer(bob, {wins}, Into(added), Failed());
        ASSERT_EQ(Status(), 0);
    }
    std::vector<UserStatPoint> read;
    stats.GetUserStatPointFromServer(bob, {}, Into(read), Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].field_value_float, 5);
    PlayerMatch played;
    played.timestamp = Clock::Now().ticks;
    played.users = {PlayerMatchUser(bob), PlayerMatchUser(cat)};
    engine->SaveMatchInfo(played, season.id, 10);
    // SaveMatchInfo is given no callback, so there is no Status to wait for, and time has to pass
    // before Cat logs in and reads the history.
    Play(2 * kTick);
    PlayAs("Cat");
    std::vector<std::optional<PlayerMatch>> history;
    engine->GetMatchesHistory(cat, Into(history), 10, season.id, Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(history.size(), 1u);
    ASSERT_TRUE(history[0]);
    EXPECT_EQ(history[0]->users.size(), 2u);

    // Ann speaks in her clan's chat, then signs in with a new social account, which takes over.
    PlayAs("Ann");
    FBMessageGroupInfo group;
    engine->GetClanChatInfo(info, Into(group), Failed());
    ASSERT_EQ(Status(), 0);
    FBMessage said;
    engine->SendClanMessage(group, "hoot", Into(said), Done());
    // Two callbacks were passed, one for the message and one for its sending, and each needs a
    // Status of its own.
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(Status(), 0) << "sent";
    engine->LoginToTarnWithSocialId("123456789012", ClientLoginMethod::LOGIN_FACEBOOK, "", "");
    ASSERT_TRUE(Await("Merged"));
    // Gives the work that follows the merge time to finish before the chat and the clan are read.
    Play(4 * kTick);
    const std::string merged = engine->GetUser()->id;
    ASSERT_NE(merged, ann);
    std::vector<FBMessage> lines;
    engine->GetLastClanMessage(group, Into(lines), 10);
    ASSERT_EQ(Status(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Message, "hoot");
    // The line was written under Ann's old id and must now carry the merged one.
    EXPECT_EQ(lines.back().UserID, merged);
    ClanMember leader;
    engine->GetCurrentMemberInfo(owls.id, Into(leader), Failed());
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(leader.role, "Leader") << "the clan went with the account";
}

// Ann, on the backend alone.
class EngineOnTheBackend : public SocialServerTest {
protected:
    // The base class is built first, so the server is there when PlayAs runs here.
    EngineOnTheBackend() : me(PlayAs("Ann")) {}

    const std::string me;
};

TEST_F(EngineOnTheBackend, TheCurrentMemberIsTheCallerOrAnError) {
    ClanMember member;
    engine->GetCurrentMemberInfo("1", Into(member), Failed());
    EXPECT_EQ(Status(), 1);
    // Bob founds the clan, since a founder is a member at once and Ann must still be outside it.
    PlayAs("Bob");
    Clan larks;
    larks.clan_name = "Larks";
    engine->AddGameClan(larks, Into(larks), Failed());
    ASSERT_EQ(Status(), 0);
    PlayAs("Ann");
    engine->GetCurrentMemberInfo(larks.id, Into(member), Failed());
    EXPECT_EQ(Status(), 1) << "not yet a member";
    // The join type was left at its default, and no approval comes between this request and the
    // lookup that now succeeds.
    engine->SendJoinClanRequest(larks.id, "", Into(member), Failed());
    ASSERT_EQ(Status(), 0);
    engine->GetCurrentMemberInfo(larks.id, Into(member), Failed());
    ASSERT_EQ(Status(), 0);
    EXPECT_EQ(member.user_id, me);
    EXPECT_EQ(member.role, "Participant");
}

TEST_F(EngineOnTheBackend, AMatchThatDoesNotParseKeepsItsPlace) {
    for (const char* details : {R"({"timestamp":5})", "{"}) {
        // Goes past the engine, whose SaveMatchInfo takes a PlayerMatch and so could not store the
        // broken text "{".
        TarnAdaptor::AddGameUserEventHistory({me}, EventHistory("season", details, 0), 10, Done(),
                                             Failed());
        ASSERT_EQ(Status(), 0);
    }
    std::vector<std::optional<PlayerMatch>> matches;
    engine->GetMatchesHistory("", Into(matches), 10, "season", Failed());
    ASSERT_EQ(Status(), 0);
    ASSERT_EQ(matches.size(), 2u);
    // The entry that does not parse was saved last, so it comes first, and it is empty instead of
    // left out. Otherwise the match with timestamp 5 would move into its place.
    EXPECT_FALSE(matches[0]) << "the latest first";
    EXPECT_EQ(matches[1]->timestamp, 5);
}

TEST_F(EngineOnTheBackend, AStatIsThatOfItsFieldAndIsKeptForUseOffline) {
    UserStatsHelper& stats = UserStatsHelper::GetInstance();
    std::vector<UserStatPoint> added;
    UserStatPoint wins("wins", 0, "");
    wins.AddValue(1);
    UserStatPoint gifts("gifts", 0, "");
    gifts.AddValue(7);
    stats.AddUserStatPointToServer(me, {wins, gifts}, Into(added), Failed());
    ASSERT_EQ(Status(), 0);
    // Gives the field's name and value, or "none" on an error. The name is included so that the
    // stat of another field would show. std::to_string writes six decimals, hence "7.000000".
    const auto read = [&](const char* field) {
        UserStatPoint point;
        stats.GetUserStatPoint(me, field, true, Into(point), Failed());
        return Status() == 0 ? point.field_name + " " + std::to_string(point.GetFloat()) : "none";
    };
    EXPECT_EQ(read("gifts"), "gifts 7.000000");
    EXPECT_EQ(read("other"), "none");
    // Added while online, this 100 shows up neither in the value read offline nor among the
    // pending updates.
    stats.AddUserStatPoint(me, "gifts", 100);

    Device::Get().isNetworkReachable = false;
    stats.AddUserStatPoint(me, "gifts", 3);
    stats.AddUserStatPoint(me, "gifts", 2);
    // The value read before, 7, plus the two offline gains: 7 + 3 + 2 = 12.
    EXPECT_EQ(read("gifts"), "gifts 12.000000");
    // Offline gains are kept one by one in the order added, not summed to 5.
    ASSERT_EQ(stats.PendingUpdates().size(), 2u);
    EXPECT_EQ(stats.PendingUpdates()[1].delta, 2);
}

}  // namespace
}  // namespace snug
