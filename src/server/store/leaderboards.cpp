/*
 * Keeps one score row for each user and board, with the board's five fields folded into a single
 * text key. Every write of a score goes through SetScore, which counts the updates and renews the
 * row's id. Ranking and EntryOf must agree on the order, by score and then by id, or a user's own
 * rank would differ from their place in the list.
 */
#include "server/store/leaderboards.h"

#include <algorithm>
#include <cstdint>

namespace snug {
namespace {

std::string KeyOf(const Board& board) {
    // The parts and their order are the stored identity of a board: changing either would cut
    // existing scores off from their boards. A board with only a name has 0, 0, "0" and 0 after
    // it.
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
    // The sum is made in 64 bits and then brought into the range of int, so 2147483647 plus 1
    // stays at 2147483647 rather than overflowing.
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
        // The board was rebuilt from the name alone, so its key matches the stored one only if the
        // other four parts have their defaults. A key with eventId 7 differs, and its score is
        // left out.
        if (KeyOf(board) == found.Text(0)) {
            rows.emplace_back(board.name, std::to_string(found.Number(1)), "Leaderboard");
        }
    }
    return rows;
}

namespace {

// Expects user, score and updates as the first three columns. The board's fields come from the
// caller's board, since the row holds them only inside the key.
LeaderBoardItem EntryIn(const SqlRow& found, const Board& board, int rank) {
    LeaderBoardItem entry;
    entry.rank = rank;
    entry.user_id = found.Text(0);
    entry.score = static_cast<int>(found.Number(1));
    entry.number_of_updates = static_cast<int>(found.Number(2));
    entry.board_name = board.name;
    entry.event_id = board.eventId;
    entry.event_type = static_cast<GameEventType>(board.eventType);
    entry.clan_id = board.clanId;
    entry.running_number = board.runningNumber;
    return entry;
}

}  // namespace

std::vector<LeaderBoardItem> Leaderboards::Ranking(const Board& board, SortType order, int first,
                                                   int count) {
    // Each order has an index of its own, which the page is read from.
    const char* const sql =
        order == SortType::Ascendent
            ? "SELECT user, score, updates FROM scores WHERE board = ? ORDER BY score, id "
              "LIMIT ? OFFSET ?"
            : "SELECT user, score, updates FROM scores WHERE board = ? ORDER BY score DESC, id "
              "LIMIT ? OFFSET ?";
    std::vector<LeaderBoardItem> entries;
    for (const SqlRow& found : _database.Query(sql, {KeyOf(board), count, first})) {
        // The size is read before the entry is added, so with `first` at 20 the first row gets
        // rank 21.
        entries.push_back(EntryIn(found, board, first + static_cast<int>(entries.size()) + 1));
    }
    return entries;
}

std::optional<LeaderBoardItem> Leaderboards::EntryOf(const Board& board, SortType order,
                                                     std::string_view userId) {
    const std::string key = KeyOf(board);
    const auto found = _database.Query(
        "SELECT user, score, updates, id FROM scores WHERE board = ? AND user = ?", {key, userId});
    if (found.empty()) {
        return std::nullopt;
    }
    const char* const above = order == SortType::Ascendent
                                  ? "SELECT count(*) FROM scores WHERE board = ? AND score < ?"
                                  : "SELECT count(*) FROM scores WHERE board = ? AND score > ?";
    const int64_t score = found[0].Number(1);
    // Counts the better scores, then the equal ones with a smaller id. With 50 (id 1), 40 (id 5)
    // and 40 (id 9), the user of id 9 in descending order has one above and one equal but earlier,
    // which makes rank 3.
    const int64_t before =
        _database.Query(above, {key, score})[0].Number(0) +
        _database
            .Query("SELECT count(*) FROM scores WHERE board = ? AND score = ? AND id < ?",
                   {key, score, found[0].Number(3)})[0]
            .Number(0);
    return EntryIn(found[0], board, static_cast<int>(before) + 1);
}

int Leaderboards::Size(const Board& board) {
    return static_cast<int>(
        _database.Query("SELECT count(*) FROM scores WHERE board = ?", {KeyOf(board)})[0].Number(
            0));
}

std::vector<LeaderBoardItem> Leaderboards::Sums(const std::vector<Board>& boards, int count) {
    Json::Array keys;
    for (const Board& board : boards) {
        keys.emplace_back(KeyOf(board));
    }
    std::vector<LeaderBoardItem> entries;
    // The keys travel as one JSON array in a single parameter, which json_each unfolds, so the
    // statement is the same for any number of boards. A board listed twice counts once, and an
    // empty list gives no entries.
    for (const SqlRow& found :
         _database.Query("SELECT user, sum(score) AS total FROM scores WHERE board IN "
                         "(SELECT value FROM json_each(?)) GROUP BY user "
                         "ORDER BY total DESC, CAST(user AS TEXT) LIMIT ?",
                         {Json(std::move(keys)).Dump(), count})) {
        // Only the user and the sum are filled in; the order of the list stands for the rank.
        LeaderBoardItem& entry = entries.emplace_back();
        entry.user_id = found.Text(0);
        entry.score = static_cast<int>(std::clamp<int64_t>(found.Number(1), INT32_MIN, INT32_MAX));
    }
    return entries;
}

void Leaderboards::Bequeath(std::string_view userId, std::string_view heirId) {
    // The rows keep their ids, so an inherited score holds its place among equal ones. Where the
    // heir already has a score, the old user's row stays as it was.
    _database.Execute("UPDATE OR IGNORE scores SET user = ? WHERE user = ?", {heirId, userId});
}

}  // namespace snug
