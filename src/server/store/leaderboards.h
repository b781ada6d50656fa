#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/leaderboard.h"
#include "model/records/user_data.h"
#include "platform/io/database.h"

namespace snug {

// Which leaderboard: its name and, for an event's board, the event's keys.
struct Board {
    std::string name;
    int eventId = 0;
    int eventType = 0;
    std::string clanId = "0";
    int runningNumber = 0;
};

// One score for each user and board.
class Leaderboards {
public:
    explicit Leaderboards(Database& database) : _database(database) {}

    void SetScore(const Board& board, std::string_view userId, int score);
    // Gives the new score; one that was never set is at 0.
    int AddToScore(const Board& board, std::string_view userId, int delta);
    // The user's scores on the boards that belong to no event, as rows named after the boards.
    std::vector<UserData> ScoresOf(std::string_view userId);
    // Entries by rank, without the users' profiles, `count` of them from the `first` (0 is the
    // top). Of equal scores the earlier ranks first. Only those entries are read.
    std::vector<LeaderBoardItem> Ranking(const Board& board, SortType order, int first, int count);
    // The user's entry, with its rank, which is found by counting those above it on the index.
    std::optional<LeaderBoardItem> EntryOf(const Board& board, SortType order,
                                           std::string_view userId);
    int Size(const Board& board);
    // Each user's scores on the boards added up, in 64 bits, the largest sums first and at most
    // `count` of them; a sum past the bounds of the reply's 32 bits is given at the bound. Of
    // equal sums, the users in the order of their ids as text.
    std::vector<LeaderBoardItem> Sums(const std::vector<Board>& boards, int count);
    // Hands a user's scores to another, on the boards where that one has none.
    void Bequeath(std::string_view userId, std::string_view heirId);

private:
    Database& _database;
};

}  // namespace snug
