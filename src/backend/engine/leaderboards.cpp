#include <fmt/core.h>

#include "backend/records/leaderboard_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "social/score_outbox.h"

namespace snug {

void TarnEngine::SetLeaderBoardScore(std::string userId, const BoardKey& board, int score,
                                     ApiResult<int> onCompleteCallback, ApiAction onErrorCallback,
                                     ApiAction onTimeout) {
    ScoreOutbox::Get().Post(std::move(userId), board, score, std::move(onCompleteCallback),
                            std::move(onErrorCallback), std::move(onTimeout));
}

void TarnEngine::AddLeaderBoardScore(std::string userId, const BoardKey& board, int delta,
                                     ApiResult<int> onCompleteCallback, ApiAction onErrorCallback,
                                     ApiAction onTimeout) {
    TarnAdaptor::AddLeaderBoardInTarn(std::move(userId), board, delta, onCompleteCallback,
                                      onErrorCallback, onTimeout);
}

void TarnEngine::AddLeaderBoardInTarn(std::string userId, const EventObject& eventObject, int delta,
                                      ApiResult<int> onCompleteCallback, ApiAction onErrorCallback,
                                      ApiAction onTimeout) {
    TarnAdaptor::AddLeaderBoardInTarn(std::move(userId), eventObject, delta, onCompleteCallback,
                                      onErrorCallback, onTimeout);
}

void TarnEngine::GetTopLeaderBoards(const std::string& /*userId*/, std::string boardName,
                                    SortType sortMethod, int limit,
                                    LeaderBoardResult onSuccessCallback, ApiAction onErrorCallback,
                                    ApiAction onTimeoutCallback) {
    GetLeaderBoardFromTarnServer(boardName, SelectBoardOption::TopOnly, onSuccessCallback,
                                 sortMethod, limit, limit, onTimeoutCallback, onErrorCallback);
}

void TarnEngine::GetTopLeaderBoards(const EventObject& eventObject, SortType sortMethod, int limit,
                                    LeaderBoardResult onSuccessCallback, ApiAction onErrorCallback,
                                    ApiAction onTimeoutCallback) {
    GetLeaderBoardFromTarnServer(eventObject, SelectBoardOption::TopOnly, onSuccessCallback,
                                 sortMethod, limit, limit, onTimeoutCallback, onErrorCallback);
}

void TarnEngine::GetNearByLeaderBoards(const std::string& /*userId*/, std::string boardName,
                                       SortType sortMethod, int limit,
                                       LeaderBoardResult onSuccessCallback,
                                       ApiAction onErrorCallback, ApiAction onTimeoutCallback) {
    GetLeaderBoardFromTarnServer(boardName, SelectBoardOption::NearByOnly, onSuccessCallback,
                                 sortMethod, limit, limit, onTimeoutCallback, onErrorCallback);
}

void TarnEngine::GetNearByLeaderBoards(const EventObject& eventObject, SortType sortMethod,
                                       int limit, LeaderBoardResult onSuccessCallback,
                                       ApiAction onErrorCallback, ApiAction onTimeoutCallback) {
    GetLeaderBoardFromTarnServer(eventObject, SelectBoardOption::NearByOnly, onSuccessCallback,
                                 sortMethod, limit, limit, onTimeoutCallback, onErrorCallback);
}

void TarnEngine::GetLeaderBoardFromTarnServer(const BoardKey& board, SelectBoardOption selectOption,
                                              LeaderBoardResult onCompleteCallback,
                                              SortType sortMethod, int topLimit, int nearByLimit,
                                              ApiAction onTimeoutCallback,
                                              ApiAction onErrorCallback) {
    TarnAdaptor::GetLeaderBoardFromTarnServer(board, selectOption, onCompleteCallback, sortMethod,
                                              topLimit, nearByLimit, onTimeoutCallback,
                                              onErrorCallback);
}

void TarnEngine::GetLeaderBoardFromObject(const BaseModel& t, std::string_view fieldName,
                                          LeaderBoardResult onCompleteCallback, int index) {
    constexpr int kTopLimit = 50;
    constexpr int kNearByLimit = 10;
    std::string name = fmt::format("Field_{}_{}", t.TypeName(), fieldName);
    if (index >= 0) {
        name += fmt::format("_{}", index);
    }
    GetLeaderBoardFromTarnServer(name, SelectBoardOption::Both, onCompleteCallback,
                                 SortType::Ascendent, kTopLimit, kNearByLimit);
}

void TarnEngine::GetLeaderBoardFromTarnServerByUser(
    std::string leaderboardUserId, ApiResult<std::vector<UserData>> onCompleteCallback) {
    TarnAdaptor::GetLeaderBoardByUser(std::move(leaderboardUserId), onCompleteCallback);
}

void TarnEngine::GetLeaderBoardByZone(std::vector<std::string> referenceDataNames,
                                      std::string userDataName, int eventId,
                                      GameEventType eventType, std::string clanId,
                                      int runningNumber, int limit,
                                      LeaderBoardResult onCompleteCallback, ApiAction onTimeout,
                                      ApiAction onErrorCallback) {
    TarnAdaptor::GetLeaderBoardByZone(std::move(referenceDataNames), std::move(userDataName),
                                      eventId, eventType, std::move(clanId), runningNumber, limit,
                                      onCompleteCallback, onTimeout, onErrorCallback);
}

void TarnEngine::GetRandomFriend(ApiResult<User> getRandomFriendCallback, std::string friendId,
                                 ApiAction onTimeoutCallback, ApiAction onError) {
    TarnAdaptor::GetRandomFriend(getRandomFriendCallback, std::move(friendId), onTimeoutCallback,
                                 onError);
}

}  // namespace snug
