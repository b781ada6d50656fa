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

Json GameApi::AddUserLeaderboard() {
    if (const std::string named = _request.Text("OtherUserId"); !named.empty()) {
        RequireOwn(named);
    }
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
    if (!_store.accounts.Find(userId)) {
        throw ApiRefusal(ApiErrorCode::UserNotExist, "There is no such user");
    }
    return ReplyOf(&GetLeaderBoardByUserResponse::Leaderboards,
                   _store.leaderboards.ScoresOf(userId));
}

// The boards of an event's zones taken together: each user's scores on them added up, and the
// caller's own entry on the board of their zone.
Json GameApi::GetLeaderBoardByZone() {
    std::map<std::string, int> sums;
    for (const std::string& name : _request.Get<std::vector<std::string>>("ReferenceEventNames")) {
        for (const LeaderBoardItem& entry :
             _store.leaderboards.Ranking(BoardNamed(name), SortType::Descendent)) {
            sums[entry.user_id] += entry.score;
        }
    }
    std::vector<LeaderBoardItem> leaders;
    for (const auto& [userId, score] : sums) {
        LeaderBoardItem& entry = leaders.emplace_back();
        entry.user_id = userId;
        entry.score = score;
    }
    std::ranges::stable_sort(leaders, std::greater(), &LeaderBoardItem::score);
    leaders.resize(std::min(leaders.size(), static_cast<size_t>(LimitIn(_request, "Limit", 50))));
    const Board board = BoardNamed("");
    for (size_t i = 0; i < leaders.size(); ++i) {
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
        const std::vector<LeaderBoardItem> ranking =
            _store.leaderboards.Ranking(BoardNamed(own), SortType::Descendent);
        const auto place = std::ranges::find(ranking, _userId, &LeaderBoardItem::user_id);
        if (place != ranking.end()) {
            reply.UserScore = *place;
            AddProfileTo(*reply.UserScore);
        }
    }
    return JsonOf(reply);
}

void GameApi::AddProfileTo(LeaderBoardItem& entry) {
    const User user = _store.accounts.ProfileOf(entry.user_id);
    entry.fullname = user.fullname;
    entry.avatar = user.avatar;
    entry.is_test_user = user.is_test_user == "true" ? '1' : '0';
    entry.player_info = _store.accounts.RowValue(user.id, _settings.ApplicationKey + "_PlayerInfo");
}

}  // namespace snug
