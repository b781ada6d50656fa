/*
 * Answers the leaderboard requests: setting and raising the caller's scores, and reading a board
 * from its top, around the caller, for one user or summed over the zones of an event. A handler
 * turns request fields into a Board, which is the key that _store.leaderboards works on, and turns
 * what comes back into JSON. Both writing handlers pass RequireEventRights before they touch the
 * store. Ranking entries go through AddProfileTo last, which adds what the accounts hold about
 * each user.
 */
#include <algorithm>

#include <map>

#include "backend/records/leaderboard_records.h"
#include "model/util/text.h"
#include "server/api/game_api.h"

namespace snug {
namespace {

constexpr int kDefaultTopLimit = 50;
constexpr int kDefaultNearByLimit = 10;
constexpr int kMaxLimit = 200;
// It is stored again with each score of a request.
constexpr size_t kMaxClanIdLength = 64;

// The boards of a zone that one request may add up.
constexpr size_t kMostZoneBoards = 100;

// Zero is a legal limit and asks for none of that part; GetLeaderBoard itself uses 0 for a part
// that SelectOption leaves out.
int LimitIn(const ApiRequest& request, std::string_view field, int fallback) {
    return request.Whole(field, fallback, 0, kMaxLimit);
}

}  // namespace

// The board's name comes from the calling method and the rest of its key from the request. A field
// that the request leaves out keeps the default that Board gives it.
Board GameApi::BoardNamed(std::string name) const {
    Board board{std::move(name)};
    board.eventId = _request.Get("EventId", board.eventId);
    board.eventType = static_cast<int>(_request.Among(
        "EventType", static_cast<GameEventType>(board.eventType), GameEventType::Team));
    board.clanId = _request.Get("ClanId", board.clanId);
    ApiRequest::Require(board.clanId.size() <= kMaxClanIdLength, "ClanId");
    board.runningNumber = _request.Get("RunningNumber", board.runningNumber);
    return board;
}

Json GameApi::UpdateUserLeaderboard() {
    // A named user is only checked here; the scores below are written for _userId either way.
    if (const std::string named = _request.Text("OtherUserId"); !named.empty()) {
        RequireOwn(named);
    }
    // One Board serves all rows: they share the event and clan fields, so the rights are checked
    // once and the loop changes nothing but the name.
    Board board = BoardNamed("");
    RequireEventRights(board.clanId);
    for (const UserData& row : _request.Rows("LeaderboardDatas")) {
        const std::optional<int> score = ParseInt(row.attr_value);
        ApiRequest::Require(score.has_value(), "LeaderboardDatas");
        board.name = row.attr_name;
        _store.leaderboards.SetScore(board, _userId, *score);
    }
    return Json::Object();
}

Json GameApi::GetLeaderBoard() {
    const auto option = _request.Get<std::string>("SelectOption", "Both");
    ApiRequest::Require(option == "Both" || option == "TopOnly" || option == "NearByOnly",
                        "SelectOption");
    const int top = option == "NearByOnly" ? 0 : LimitIn(_request, "TopLimit", kDefaultTopLimit);
    const int nearBy =
        option == "TopOnly" ? 0 : LimitIn(_request, "NearByLimit", kDefaultNearByLimit);

    const Board board = BoardNamed(_request.FilledText("DataName"));
    const auto order = _request.Member("SortMethod", SortType::Descendent);
    std::vector<LeaderBoardItem> entries = _store.leaderboards.Ranking(board, order, 0, top);
    if (nearBy > 0) {
        // A run that has the user as near its middle as the board allows; a user without a score
        // stands below everyone.
        const int size = _store.leaderboards.Size(board);
        const std::optional<LeaderBoardItem> own =
            _store.leaderboards.EntryOf(board, order, _userId);
        // Ranks count from 1 and places from 0. With size 100 and nearBy 10, rank 30 gives place
        // 29 and start 24, so ranks 25 to 34. Without a score the place is 100 and start is held
        // at 90, which gives the last ten.
        const int place = own ? own->rank - 1 : size;
        const int start = std::clamp(place - nearBy / 2, 0, std::max(0, size - nearBy));
        // Those of the run that the top has not given already.
        const int first = std::max(start, top);
        // The run ends at start + nearBy, wherever it begins. With top 50 and start 47, first is
        // 50 and count 7, so ranks 51 to 57 are added; with start 24 the count is -16 and nothing
        // is.
        const int count = start + nearBy - first;
        if (count > 0) {
            for (LeaderBoardItem& entry : _store.leaderboards.Ranking(board, order, first, count)) {
                entries.push_back(std::move(entry));
            }
        }
    }
    for (LeaderBoardItem& entry : entries) {
        AddProfileTo(entry);
    }
    return Json::Object({{"Leaders", JsonOf(entries)}});
}

Json GameApi::AddUserLeaderboard() {
    if (const std::string named = _request.Text("OtherUserId"); !named.empty()) {
        RequireOwn(named);
    }
    // Takes a single row, whose value is an amount to add and not a score to set. It is read
    // before the board because it holds the board's name.
    const auto row = _request.Get<UserData>("LeaderboardDatas");
    const std::optional<int> delta = ParseInt(row.attr_value);
    ApiRequest::Require(!row.attr_name.empty() && delta.has_value(), "LeaderboardDatas");
    const Board board = BoardNamed(row.attr_name);
    RequireEventRights(board.clanId);
    return ReplyOf(&AddUserLeaderboardResponse::score,
                   _store.leaderboards.AddToScore(board, _userId, *delta));
}

Json GameApi::GetLeaderboardByUser() {
    const std::string userId = _request.FilledText("LeaderboardUserId");
    // An unknown user is refused, so an empty list of scores can only mean a user who has none.
    if (!_store.accounts.Find(userId)) {
        throw ApiRefusal(ApiErrorCode::UserNotExist, "There is no such user");
    }
    return ReplyOf(&GetLeaderBoardByUserResponse::Leaderboards,
                   _store.leaderboards.ScoresOf(userId));
}

// The boards of an event's zones taken together: each user's scores on them added up, and the
// caller's own entry on the board of their zone.
Json GameApi::GetLeaderBoardByZone() {
    std::vector<Board> boards;
    for (std::string& name : _request.List<std::string>("ReferenceEventNames", kMostZoneBoards)) {
        boards.push_back(BoardNamed(std::move(name)));
    }
    std::vector<LeaderBoardItem> leaders =
        _store.leaderboards.Sums(boards, LimitIn(_request, "Limit", 50));
    // A sum belongs to no single board, so a board without a name supplies the event fields that
    // its entries show.
    const Board board = BoardNamed("");
    for (size_t i = 0; i < leaders.size(); ++i) {
        // Ranks follow the position in the sums, so two users with equal sums still get different
        // ranks.
        leaders[i].rank = static_cast<int>(i) + 1;
        leaders[i].event_id = board.eventId;
        leaders[i].event_type = static_cast<GameEventType>(board.eventType);
        leaders[i].clan_id = board.clanId;
        leaders[i].running_number = board.runningNumber;
        AddProfileTo(leaders[i]);
    }
    GetLeaderBoardByZoneResponse reply;
    reply.Leaders = std::move(leaders);
    const std::string own = _request.Text("UserEventName");
    if (!own.empty()) {
        // This entry's rank is the one on the user's own zone board, not a place among the sums.
        // It stays empty when the user has no score there.
        reply.UserScore =
            _store.leaderboards.EntryOf(BoardNamed(own), SortType::Descendent, _userId);
        if (reply.UserScore) {
            AddProfileTo(*reply.UserScore);
        }
    }
    return JsonOf(reply);
}

void GameApi::AddProfileTo(LeaderBoardItem& entry) {
    const User user = _store.accounts.ProfileOf(entry.user_id);
    entry.fullname = user.fullname;
    entry.avatar = user.avatar;
    // The account keeps this as text and the entry as a character; anything but exactly "true"
    // counts as '0'.
    entry.is_test_user = user.is_test_user == "true" ? '1' : '0';
    entry.player_info = _store.accounts.RowValue(user.id, _settings.ApplicationKey + "_PlayerInfo");
}

}  // namespace snug
