#pragma once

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
    // Every entry by rank, without the users' profiles. Of equal scores the earlier ranks first.
    std::vector<LeaderBoardItem> Ranking(const Board& board, SortType order);
    // Hands a user's scores to another, on the boards where that one has none.
    void Bequeath(std::string_view userId, std::string_view heirId);

private:
    Database& _database;
};

}  // namespace snug
