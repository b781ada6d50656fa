/*
 * Calls the cloud stores through the adaptor, the facades or the engine, then compares both the
 * answer given to the callback and the JSON left in the database. `Result` turns a callback's
 * argument into a value, and `Outcome` gives "ok" or "error" for whichever of two callbacks ran.
 * `Store` and `Stored` reach the database by path, past the code under test, and `Break` makes
 * reads or writes fail until it is called with a null path. Ids that contain a slash recur because
 * ids become parts of a path, where a slash would lead to another record.
 */
#include <thread>

#include "backend/adaptors/firebase_adaptor.h"
#include "model/records/clan.h"
#include "model/records/leaderboard.h"
#include "model/records/player_info.h"
#include "model/records/player_match.h"
#include "social/chat/chat_records.h"
#include "social/cloud/clan_facade.h"
#include "social/cloud/leader_board_facade.h"
#include "social/cloud/match_facade.h"
#include "social/cloud/score_facade.h"
#include "social/cloud/user_facade.h"
#include "social/cloud/user_stats_facade.h"
#include "social/cloud_test.h"

namespace snug {
namespace {

using Cloud = FirebaseAdaptor;
using Board = std::optional<std::vector<LeaderBoardItem>>;
using enum SortType;
using StoresTest = CloudTest;

TEST_F(StoresTest, ScoresStayBetweenZeroAndTheLargestInteger) {
    const auto add = [&](int delta) {
        return Result<int>(
            [=](auto done) { Cloud::AddLeaderBoardScore("42", "exp", delta, done); });
    };
    EXPECT_EQ(add(3), 3);
    // The stored 3 plus INT_MAX does not fit in an int, so the sum is held at INT_MAX.
    EXPECT_EQ(add(INT_MAX), INT_MAX);
    // INT_MAX + INT_MIN is -1, which is raised to 0.
    EXPECT_EQ(add(INT_MIN), 0);
    EXPECT_EQ(Result<int>([](auto done) { Cloud::SetLeaderBoardScore("42", "exp", -1, done); }), 0);
    // A stored value that is no number reads as 0, and the next addition starts from there: 0 + 4
    // gives 4.
    Store("users/42/leader_board_scores/exp", "\"lots\"");
    EXPECT_EQ(Result<int>([&](auto done) { engine->GetLeaderBoardScore("exp", done); }), 0);
    EXPECT_EQ(add(4), 4);

    // As a path this id would lead inside the scores of user 42. The call must not answer, and the
    // full dump below shows that it left nothing among them.
    Cloud::SetLeaderBoardScore("42/leader_board_scores", "exp", 9, [](int) { ADD_FAILURE(); });
    const auto all = Result<std::optional<Json::Members>>(
        [](auto done) { Cloud::GetAllLeaderBoardScoresByUser("42", done); });
    EXPECT_EQ(Json(all.value()).Dump(), R"({"exp":4})");
}

// Four threads make 50 additions each, 200 in all, so the totals must be 200 × 1 and 200 × 0.5.
// Halves are exact in a float, so the second total can be compared without a tolerance.
TEST_F(StoresTest, ConcurrentTransactionsLoseNoAddition) {
    ScoreFacade& scores = ScoreFacade::GetInstance();
    UserStatsFacade& stats = UserStatsFacade::GetInstance();
    // Reading a point that does not exist stores it at zero, so the threads all add to a record
    // that is already there.
    stats.GetUserStatPoint("42", "gifts", {});
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 50; ++j) {
                scores.AddLeaderBoardScore("42", "exp", 1);
                stats.AddUserStatPoint("42", "gifts", 0.5f, {});
            }
        });
    }
    // Destroying a jthread joins it, so every addition has been asked for before the totals are
    // read.
    threads.clear();
    EXPECT_EQ(Stored("users/42/leader_board_scores/exp"), 200);
    EXPECT_EQ(Stored("users/42/user_stat_points/gifts/field_value_float"), 100);
}

TEST_F(StoresTest, AStatPointStartsAtZeroAndNeverFallsBelow) {
    using Point = std::optional<UserStatPoint>;
    // The point does not exist yet; the read answers with a new one and also stores it, as the
    // next check shows.
    EXPECT_EQ(
        Result<Point>([](auto done) { Cloud::GetUserStatPoint("42", "wins", done); })->user_id,
        "42");
    EXPECT_EQ(Stored("users/42/user_stat_points/wins/field_name"), "wins");
    // 0 - 2.5 would be -2.5, which is held at 0.
    EXPECT_EQ(Result<Point>([](auto done) {
                  Cloud::AddUserStatPoint("42", "wins", -2.5f, done);
              })->GetFloat(),
              0);
    EXPECT_EQ(Outcome([](auto, auto error) { Cloud::AddUserStatPoint("42", "a/b", 1, {}, error); }),
              "error");
}

TEST_F(StoresTest, PlayerInfoFallsBackOnTheDocumentsUnlessTheReadFailed) {
    const auto read = [&](const char* id) {
        return Result<std::optional<PlayerInfo>>(
            [&](auto done) { engine->GetOtherPlayerInfo(id, done); });
    };
    // At first the player is only in the documents, so a level of 3 can come from nowhere else.
    Documents().Set({"player_info", "7"}, Json::Object({{"userId", "7"}, {"level", 3}}));
    // A read that fails says nothing about whether the entry exists, so it must give no player
    // rather than the documents' copy.
    Break(Access::Read, "users");
    EXPECT_FALSE(read("7"));
    Break(Access::Read, nullptr);
    EXPECT_EQ(read("7")->level, 3);
    EXPECT_FALSE(read("8"));
    // The player found in the documents has been copied to the database, while asking for the
    // unknown "8" left no entry behind.
    EXPECT_EQ(Stored("users").Size(), 1u);
    EXPECT_EQ(Stored("users/7/player_info/level"), 3);
}

TEST_F(StoresTest, TheBulkRemovalStopsAtTheEndOfItsRange) {
    // The ids stand on both sides of each end of the range: 878000 and 879999 go, 877999 and
    // 880000 stay.
    Store("users", R"({"877999":1,"878000":1,"879999":1,"880000":1})");
    UserFacade::GetInstance().DeleteUserId(878'000);
    Finish();
    EXPECT_EQ(Stored("users").Dump(), R"({"877999":1,"880000":1})");
}

TEST_F(StoresTest, EachParticipantKeepsTheNewestTenMatches) {
    PlayerMatch match;
    // The id that cannot be a path stands between two good ones, so the history of "7" shows that
    // it does not stop the participants after it.
    match.users = {PlayerMatchUser("42"), PlayerMatchUser("bad/id"), PlayerMatchUser("7")};
    match.users[0].isWin = true;
    for (int i = 0; i < 11; ++i) {
        // Each match gets a later timestamp than the one before, which is what makes "newest" well
        // defined.
        ++match.timestamp;
        Cloud::SaveMatchInfo(match);
        runtime->Settle();
    }
    EXPECT_EQ(Stored("users/7/match_history").Size(), 10u);
    ++match.timestamp;
    match.users[1].userId = "";
    // This way of saving does not trim: the history of "42" goes from ten matches to eleven.
    MatchFacade::GetInstance().SaveMatchInfoNew(match);

    const auto latest = Result<std::vector<PlayerMatch>>(
        [&](auto done) { engine->Start(engine->GetMatchesHistoryRoutine("42", done, 3)); });
    ASSERT_EQ(latest.size(), 3u);
    EXPECT_EQ(latest[0].ToJson(), match.ToJson());
    // The newest comes first, so the third of three is two timestamps back.
    EXPECT_EQ(latest[2].timestamp, match.timestamp - 2);
    EXPECT_EQ(Stored("users/42/match_history").Size(), 11u);
}

// A board of five entries whose user ids are their scores, so that "90 80 70 " tells both who was
// returned and in what order. They are saved unsorted, so the order has to come from the read.
class BoardsTest : public CloudTest {
protected:
    BoardsTest() {
        for (const int score : {50, 90, 70, 60, 80}) {
            LeaderBoardItem entry;
            entry.user_id = std::to_string(entry.score = score);
            LeaderBoardFacade::GetInstance().SaveLeaderBoard("exp", entry);
        }
    }

    // Gives "none" when there is no board at all, which an empty board, giving an empty text, must
    // not be confused with.
    std::string Users(const std::function<void(CloudBoardResult)>& read) {
        const Board board = Result<Board>(read);
        std::string ids = board ? "" : "none";
        for (const LeaderBoardItem& entry : board.value_or(Board::value_type())) {
            ids += entry.user_id + " ";
        }
        return ids;
    }
    std::string Top(const char* user, int limit) {
        return Users(
            [=](auto done) { Cloud::GetTopLeaderBoards(user, "exp", Descendent, limit, done); });
    }
    std::string Merged(const char* user, int limit, SortType order = Descendent,
                       bool withTop = true) {
        return Users([&](auto done) {
            engine->GetFirebaseLeaderBoards(user, "exp", order, withTop, limit, done);
        });
    }
};

TEST_F(BoardsTest, ReadsStartFromTheUsersOwnEntry) {
    EXPECT_EQ(Top("70", 3), "90 80 70 ");
    // User 60 is fourth and so outside the best two; their own entry is added after them, which
    // makes three entries for a limit of 2.
    EXPECT_EQ(Top("60", 2), "90 80 60 ");
    EXPECT_EQ(
        Users([](auto done) { Cloud::GetNearByLeaderBoards("60", "exp", Descendent, 3, done); }),
        "60 70 80 ");
    // Without the top part, the board is the user's own entry and those that follow it in the
    // order asked for.
    EXPECT_EQ(Merged("70", 3, Descendent, false), "70 60 50 ");
    // The limit counts for each part: the best two, 90 and 80, then two from the user's own entry
    // on, 60 and 50.
    EXPECT_EQ(Merged("60", 2), "90 80 60 50 ");
    // The parts overlap here, 90 80 70 and 80 70 60, and an entry in both is listed once.
    EXPECT_EQ(Merged("80", 3), "90 80 70 60 ");
    // In ascending order the top part is 50 60 70 and the user's part 60 70 80.
    EXPECT_EQ(Merged("60", 3, Ascendent), "50 60 70 80 ");

    EXPECT_EQ(Top("stranger", 3), "none");
    EXPECT_EQ(Top("../70", 3), "none");
    Break(Access::Read, "leaderboard_exp");
    EXPECT_EQ(Merged("70", 3), "none");
}

TEST_F(BoardsTest, MergedPlayerInfoKeepsTheScoreAndHidesTestUsers) {
    // "80" has an entry on the board and "stranger" has none; information for the latter must not
    // create a board for them.
    for (const char* id : {"80", "stranger"}) {
        PlayerInfo info(id);
        info.is_test_user = "true";
        LeaderBoardFacade::GetInstance().UpdateLeaderBoardPlayerInfo("exp", info);
    }
    // The hidden 80 does not use up a place: three entries are still returned, with 60 moving up.
    EXPECT_EQ(Merged("90", 3), "90 70 60 ");
    // Even the user's own entry is hidden, and the single place goes to the next one.
    EXPECT_EQ(Merged("80", 1, Descendent, false), "70 ");
    EXPECT_EQ(Top("stranger", 3), "none");
}

class ClanStoreTest : public CloudTest {
protected:
    std::string Create(const char* name, const char* level) {
        FBClan clan;
        clan.clan_name = name;
        clan.level = level;
        return Outcome([&](auto ok, auto error) { clans.CreateClan(clan, ok, error); });
    }
    std::string Join(const char* clan, const char* user) {
        return Outcome(
            [&](auto ok, auto error) { clans.SendJoinClanRequest(clan, user, "Cook", ok, error); });
    }

    ClanFacade& clans = ClanFacade::GetInstance();
};

TEST_F(ClanStoreTest, SuccessFollowsTheWriteAndAFailureOverwritesNothing) {
    EXPECT_EQ(Create("Owls", "1"), "ok");
    EXPECT_EQ(Join("Owls", "42"), "ok");
    // Each attempt from here to the comparison must fail and leave the clans exactly like this.
    const Json before = Stored("clans");
    EXPECT_EQ(Create("Owls", "2"), "error");
    EXPECT_EQ(Join("Owls", "42"), "error");
    // As a path this name would lead to the member list inside the existing clan.
    EXPECT_EQ(Create("Owls/clan_members", "2"), "error");
    EXPECT_EQ(Join("Owls", "42/role"), "error");
    for (const Access access : {Access::Read, Access::Write}) {
        Break(access, "clans");
        EXPECT_EQ(Create("Bees", "2"), "error");
        EXPECT_EQ(Join("Owls", "7"), "error");
    }
    FBClanMember member;
    member.user_id = "42";
    const auto ban = [&](auto ok, auto error) { clans.BanClanMember("Owls", member, ok, error); };
    // Writes are still broken from the last round of the loop, so the ban cannot be stored.
    EXPECT_EQ(Outcome(ban), "error");
    EXPECT_EQ(Stored("clans"), before);

    Break(Access::Write, nullptr);
    EXPECT_EQ(Outcome(ban), "ok");
    EXPECT_EQ(Result<std::optional<FBClanMember>>([&](auto done) {
                  clans.GetClanMember("Owls", "42", done);
              })->status,
              FBClanMemberStatus::Banned);
}

TEST_F(ClanStoreTest, FindsClansByNameAndPagesThemByLevel) {
    Create("Owls", "1");
    Create("Ants", "3");
    // The clan "7" shares its key with a user saved below, and must still be found as a clan
    // afterwards.
    Create("7", "1");
    User user;
    user.password = "secret";
    for (const char* id : {"42", "7"}) {
        user.id = id;
        clans.SaveUser(user);
    }
    // Users are stored beside the clans, under the same node. The password given above must not be
    // kept there, and user 42 must not turn up among the clans.
    EXPECT_EQ(Stored("clans/42/password"), "");

    const auto after = [&](const char* name) {
        std::string names;
        for (const FBClan& clan : Result<std::vector<FBClan>>(
                 [&](auto done) { clans.GetClanByLevel(0, name, 2, done); })) {
            names += clan.clan_name + " ";
        }
        return names;
    };
    // Clans are ordered by level and then by name, two to a page: "7" and "Owls" at level 1, then
    // "Ants" at level 3. The last name of a page is where the next one starts.
    EXPECT_EQ(after(""), "7 Owls ");
    EXPECT_EQ(after("Owls"), "Ants ");
    EXPECT_EQ(Result<FBClan>([&](auto done) { clans.GetClanByName("Ants", done); }).level, "3");
    EXPECT_EQ(Outcome([&](auto, auto error) { clans.GetClanByName("", {}, error); }), "error");
}

TEST_F(StoresTest, WithoutTheCloudOnlySomeCallsAnswer) {
    AllowErrors("Could not resolve all Firebase dependencies");
    Set("LocalCloud", Json::Object({{"Available", false}}));
    StartEngine();
    Clan clan;
    clan.id = "c";
    // Without the cloud a call may stay silent, as this one does, report an error, as the next two
    // do, or answer with an empty list, as the last does.
    Cloud::GetLeaderBoards("42", "exp", Descendent, true, 3, [](auto) { ADD_FAILURE(); });
    EXPECT_EQ(Outcome([&](auto, auto error) { engine->GetClanChatInfo(clan, {}, error); }),
              "error");
    EXPECT_EQ(Outcome([](auto, auto error) { Cloud::GetUserStatPoint("42", "x", {}, error); }),
              "error");
    EXPECT_TRUE(Result<std::vector<FBMessage>>([&](auto done) {
                    engine->GetLastClanMessage({}, done, 5);
                }).empty());
    EXPECT_FALSE(engine->_isFirebaseGettingMessage);
}

}  // namespace
}  // namespace snug
