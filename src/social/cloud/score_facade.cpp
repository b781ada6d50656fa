#include "social/cloud/score_facade.h"

#include <algorithm>
#include <limits>

#include "model/util/text.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

int ScoreIn(const Json& value) {
    return ParseInt(StoredText(value)).value_or(0);
}

}  // namespace

ScoreFacade& ScoreFacade::GetInstance() {
    return Runtime::Service<ScoreFacade>();
}

TreePath ScoreFacade::ScoresOf(const std::string& userId) {
    return UserPath(userId) / "leader_board_scores";
}

void ScoreFacade::AddLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                      int delta, ApiResult<int> onCompleteCallback) {
    const auto add = [delta](int stored) { return int64_t{stored} + delta; };
    ChangeScore(ScoresOf(userId) / boardName, add, std::move(onCompleteCallback));
}

void ScoreFacade::SetLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                      int score, ApiResult<int> onCompleteCallback) {
    const auto replace = [score](int /*stored*/) { return score; };
    ChangeScore(ScoresOf(userId) / boardName, replace, std::move(onCompleteCallback));
}

void ScoreFacade::ChangeScore(const TreePath& path, std::function<int64_t(int)> change,
                              ApiResult<int> onCompleteCallback) {
    const auto step = [change](const Json& current) {
        return Json(
            std::clamp<int64_t>(change(ScoreIn(current)), 0, std::numeric_limits<int>::max()));
    };
    Tree()->RunTransaction(path, step, [onCompleteCallback](const auto& outcome) {
        if (outcome.IsSuccess()) {
            Enqueue(onCompleteCallback, ScoreIn(outcome.value.value));
        }
    });
}

void ScoreFacade::GetLeaderBoardScore(const std::string& userId, const std::string& boardName,
                                      ApiResult<int> onSuccessCallback,
                                      ApiAction /*onErrorCallback*/) {
    Tree()->Get(ScoresOf(userId) / boardName, [onSuccessCallback](const ServiceResult<Json>& read) {
        Enqueue(onSuccessCallback, ScoreIn(read.value));
    });
}

void ScoreFacade::GetAllLeaderBoardScoresByUser(const std::string& userId,
                                                ScoresResult onSuccessCallback,
                                                ApiAction /*onErrorCallback*/) {
    Tree()->Query({ScoresOf(userId)}, [onSuccessCallback](const auto& read) {
        Enqueue(onSuccessCallback, read.IsSuccess() ? std::optional(read.value) : std::nullopt);
    });
}

}  // namespace snug
