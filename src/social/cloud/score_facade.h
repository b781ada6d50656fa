#pragma once

#include "social/cloud/cloud_facade.h"
#include "social/cloud/cloud_forwarders.h"

namespace snug {

// Each user's score on each board, in the tree; never below 0. Its answers are queued, and never by
// the error callback.
class ScoreFacade : CloudFacade {
public:
    static ScoreFacade& GetInstance();

    ScoreFacade() : CloudFacade(Opening::WithoutPersistence) {}

    // Both give the score as it is stored, and nothing on a failure.
    void AddLeaderBoardScore(const std::string& userId, const std::string& boardName, int delta,
                             ApiResult<int> onCompleteCallback = {});
    void SetLeaderBoardScore(const std::string& userId, const std::string& boardName, int score,
                             ApiResult<int> onCompleteCallback = {});
    // 0 for whatever is not a stored score.
    void GetLeaderBoardScore(const std::string& userId, const std::string& boardName,
                             ApiResult<int> onSuccessCallback, ApiAction onErrorCallback = {});
    // Pairs of a board's name and its stored value.
    void GetAllLeaderBoardScoresByUser(const std::string& userId, ScoresResult onSuccessCallback,
                                       ApiAction onErrorCallback = {});

private:
    static TreePath ScoresOf(const std::string& userId);
    static void ChangeScore(const TreePath& path, std::function<int64_t(int)> change,
                            ApiResult<int> onCompleteCallback);
};

}  // namespace snug
