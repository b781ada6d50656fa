#include <algorithm>

#include "model/util/text.h"
#include "server/api/game_api.h"

namespace snug {
namespace {

constexpr int kDefaultTopLimit = 50;
constexpr int kDefaultNearByLimit = 10;
constexpr int kMaxLimit = 200;
// It is stored again with each score of a request.
constexpr size_t kMaxClanIdLength = 64;

int LimitIn(const ApiRequest& request, std::string_view field, int fallback) {
    return std::clamp(request.Get(field, fallback), 0, kMaxLimit);
}

// Where a run of `count` entries starts that has the user as near its middle as the board allows.
// A user without a score stands below everyone.
int StartOfRunAround(const std::vector<LeaderBoardItem>& ranking, std::string_view userId,
                     int count) {
    const auto place = std::ranges::find(ranking, userId, &LeaderBoardItem::user_id);
    const int centred = static_cast<int>(place - ranking.begin()) - count / 2;
    return std::clamp(centred, 0, std::max(0, static_cast<int>(ranking.size()) - count));
}

}  // namespace

Board GameApi::BoardNamed(std::string name) const {
    Board board{std::move(name)};
    board.eventId = _request.Get("EventId", board.eventId);
    board.eventType = _request.Get("EventType", board.eventType);
    board.clanId = _request.Get("ClanId", board.clanId);
    ApiRequest::Require(board.clanId.size() <= kMaxClanIdLength, "ClanId");
    board.runningNumber = _request.Get("RunningNumber", board.runningNumber);
    return board;
}

Json GameApi::UpdateUserLeaderboard() {
    if (const std::string named = _request.Text("OtherUserId"); !named.empty()) {
        RequireOwn(named);
    }
    Board board = BoardNamed("");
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

    std::vector<LeaderBoardItem> entries =
        _store.leaderboards.Ranking(BoardNamed(_request.FilledText("DataName")),
                                    _request.Get("SortMethod", SortType::Descendent));
    const int start = StartOfRunAround(entries, _userId, nearBy);
    std::erase_if(entries, [&](const LeaderBoardItem& entry) {
        return entry.rank > top && (entry.rank <= start || entry.rank > start + nearBy);
    });
    for (LeaderBoardItem& entry : entries) {
        AddProfileTo(entry);
    }
    return Json::Object({{"Leaders", JsonOf(entries)}});
}

void GameApi::AddProfileTo(LeaderBoardItem& entry) {
    const User user = _store.accounts.ProfileOf(entry.user_id);
    entry.fullname = user.fullname;
    entry.avatar = user.avatar;
    entry.is_test_user = user.is_test_user == "true" ? '1' : '0';
    entry.player_info = _store.accounts.RowValue(user.id, _settings.ApplicationKey + "_PlayerInfo");
}

}  // namespace snug
