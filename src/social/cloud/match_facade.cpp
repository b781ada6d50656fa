#include "social/cloud/match_facade.h"

#include <algorithm>

#include "backend/api/api_utils.h"
#include "model/records/player_match.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr size_t kMatchesKept = 10;

}  // namespace

MatchFacade& MatchFacade::GetInstance() {
    return Runtime::Service<MatchFacade>();
}

TreeQuery MatchFacade::HistoryOf(const std::string& userId) {
    return {.path = UserPath(userId) / "match_history", .orderByChild = "timestamp"};
}

void MatchFacade::SaveMatchInfo(const PlayerMatch& match) {
    SaveMatchInfo(0, std::to_string(match.timestamp), match);
}

void MatchFacade::SaveMatchInfo(int index, const std::string& key, const PlayerMatch& match) {
    if (index < 0 || index >= std::ssize(match.users)) {
        return;
    }
    const TreeQuery history = HistoryOf(match.users[index].userId);
    const auto saveForNext = [=, this](const auto& /*write*/) {
        SaveMatchInfo(index + 1, key, match);
    };
    Tree()->Query(history, [=](const auto& read) {
        if (read.IsSuccess()) {
            MakeRoomForOne(history.path, read.value);
        }
        Tree()->Set(history.path / key, StoredForm(match), saveForNext);
    });
}

void MatchFacade::MakeRoomForOne(const TreePath& history,
                                 const std::vector<RealtimeDatabase::Child>& matches) {
    ApiUtils::Log("Found: {}", matches.size());
    for (size_t i = 0; i + kMatchesKept <= matches.size(); ++i) {
        ApiUtils::Log("remove key: {}", matches[i].first);
        Tree()->Remove(history / matches[i].first);
    }
}

void MatchFacade::SaveMatchInfoNew(const PlayerMatch& match) {
    RealtimeDatabase::Changes changes;
    for (const PlayerMatchUser& user : match.users) {
        if (!user.userId.empty()) {
            changes.emplace_back(HistoryOf(user.userId).path / std::to_string(match.timestamp),
                                 BaseModel::ToDictionary(match));
        }
    }
    Tree()->Update(std::move(changes));
}

void MatchFacade::GetMatchesHistory(const std::string& userId, int limit,
                                    ListResult<PlayerMatch> onSuccessCallback,
                                    ApiAction onErrorCallback) {
    TreeQuery latest = HistoryOf(userId);
    latest.limitToLast = limit;
    Tree()->Query(latest, [onSuccessCallback, onErrorCallback](const auto& read) {
        if (!read.IsSuccess()) {
            Enqueue(onErrorCallback);
            return;
        }
        std::vector<PlayerMatch> matches;
        for (const auto& [key, stored] : read.value) {
            if (std::optional<PlayerMatch> match = RecordIn<PlayerMatch>(stored)) {
                matches.push_back(std::move(*match));
            }
        }
        std::ranges::reverse(matches);
        Enqueue(onSuccessCallback, std::move(matches));
    });
}

}  // namespace snug
