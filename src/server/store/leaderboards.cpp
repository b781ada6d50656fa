#include "server/store/leaderboards.h"

#include <algorithm>
#include <cstdint>

namespace snug {
namespace {

std::string KeyOf(const Board& board) {
    const Json::Array parts{board.name, board.eventId, board.eventType, board.clanId,
                            board.runningNumber};
    return Json(parts).Dump();
}

}  // namespace

void Leaderboards::SetScore(const Board& board, std::string_view userId, int score) {
    // Replacing gives the entry a new id, which is what orders equal scores.
    _database.Execute(
        "REPLACE INTO scores (user, board, score, updates) VALUES (?1, ?2, ?3, "
        "1 + coalesce((SELECT updates FROM scores WHERE user = ?1 AND board = ?2), 0))",
        {userId, KeyOf(board), score});
}

int Leaderboards::AddToScore(const Board& board, std::string_view userId, int delta) {
    const auto found = _database.Query("SELECT score FROM scores WHERE user = ? AND board = ?",
                                       {userId, KeyOf(board)});
    const int64_t sum = (found.empty() ? 0 : found[0].Number(0)) + delta;
    const int score = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    SetScore(board, userId, score);
    return score;
}

std::vector<UserData> Leaderboards::ScoresOf(std::string_view userId) {
    std::vector<UserData> rows;
    for (const SqlRow& found :
         _database.Query("SELECT board, score FROM scores WHERE user = ? ORDER BY id", {userId})) {
        const Json key = Json::Parse(found.Text(0)).value_or(Json());
        Board board{key[0].AsString()};
        if (KeyOf(board) == found.Text(0)) {
            rows.emplace_back(board.name, std::to_string(found.Number(1)), "Leaderboard");
        }
    }
    return rows;
}

std::vector<LeaderBoardItem> Leaderboards::Ranking(const Board& board, SortType order) {
    std::vector<LeaderBoardItem> entries;
    for (const SqlRow& found : _database.Query(
             "SELECT user, score, updates FROM scores WHERE board = ? ORDER BY score * ?, id",
             {KeyOf(board), order == SortType::Ascendent ? 1 : -1})) {
        LeaderBoardItem& entry = entries.emplace_back();
        entry.rank = static_cast<int>(entries.size());
        entry.user_id = found.Text(0);
        entry.score = static_cast<int>(found.Number(1));
        entry.number_of_updates = static_cast<int>(found.Number(2));
        entry.board_name = board.name;
        entry.event_id = board.eventId;
        entry.event_type = static_cast<GameEventType>(board.eventType);
        entry.clan_id = board.clanId;
        entry.running_number = board.runningNumber;
    }
    return entries;
}

void Leaderboards::Bequeath(std::string_view userId, std::string_view heirId) {
    _database.Execute("UPDATE OR IGNORE scores SET user = ? WHERE user = ?", {heirId, userId});
}

}  // namespace snug
