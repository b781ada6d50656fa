/*
 * Sends scores to the backend's leaderboards and fetches rankings from them. A call starts as a
 * request record filled from a BoardKey or from the caller's arguments, then goes out through
 * Tell, Ask or Exchange together with the handlers for its outcome. The two fetches whose replies
 * hold Leaders share AskForLeaders. No state is kept here between calls, so a handler carries what
 * it needs in its own captures.
 */
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "backend/records/leaderboard_records.h"
#include "backend/tarn_adaptor.h"

namespace snug {
namespace {

// The score travels as decimal text: a board named "weekly" and a score of 1200 give
// UserData("weekly", "1200", "Leaderboard"). The update and the add both build their entry here,
// which keeps the two alike.
UserData BoardEntry(const BoardKey& board, int score) {
    return UserData(board.name, std::to_string(score), "Leaderboard");
}

// Copies the event part of the key into a request type that has these four fields. The board's
// name is left out, so the caller has to add it, through BoardEntry or DataName.
template <class Request>
Request RequestFor(const BoardKey& board) {
    Request request;
    request.EventId = board.event.event_id;
    request.EventType = board.event.event_type;
    request.ClanId = board.event.clan_id;
    request.RunningNumber = board.event.running_number;
    return request;
}

// Response must offer Leaders and ToJson. The timeout handler comes before the error handler here,
// while Exchange takes them the other way round. Both are ApiAction, so a caller that swaps them
// still compiles.
template <class Response>
void AskForLeaders(const char* apiName, const BaseRequest& request,
                   ApiResult<std::vector<LeaderBoardItem>> onComplete, ApiAction onTimeout,
                   ApiAction onError) {
    const auto passLeaders = [onComplete](const Response& reply) {
        ApiUtils::Log("Success: get leaderboard successfully");
        ApiUtils::Log("Leaderboard result: {}", reply.ToJson());
        CallIfGiven(onComplete, reply.Leaders);
    };
    Exchange<Response>(apiName, request, passLeaders, LoggingError(WithoutStatus(onError)),
                       LoggingTimeout(onTimeout));
}

}  // namespace

void TarnAdaptor::UpdateLeaderBoardInTarn(std::string userId, const BoardKey& board, int score,
                                          ApiResult<int> onCompleteCallback, ApiError onError,
                                          ApiAction onTimeout) {
    auto request = RequestFor<UpdateUserLeaderboardRequest>(board);
    request.OtherUserId = std::move(userId);
    request.LeaderboardDatas = {BoardEntry(board, score)};
    // The caller gets back the score it sent, captured here, because this success handler is given
    // no reply to read one from.
    const auto passScore = [onCompleteCallback, score] { CallIfGiven(onCompleteCallback, score); };
    Tell<UpdateUserLeaderboardResponse>(ApiSettings::API_UPDATE_USER_LEADER_BOARD, request,
                                        passScore, onError, onTimeout);
}

void TarnAdaptor::AddLeaderBoardInTarn(std::string userId, const BoardKey& board, int score,
                                       ApiResult<int> onCompleteCallback, ApiAction onErrorCallback,
                                       ApiAction onTimeout) {
    auto request = RequestFor<AddUserLeaderboardRequest>(board);
    request.OtherUserId = std::move(userId);
    // A single entry, where the update request takes a list. The score handed to the caller is
    // read from the reply, not from the argument.
    request.LeaderboardDatas = BoardEntry(board, score);
    Ask(ApiSettings::API_ADD_USER_LEADER_BOARD, request, &AddUserLeaderboardResponse::score,
        onCompleteCallback, WithoutStatus(onErrorCallback), onTimeout);
}

// Sends ready-made entries to the same endpoint as an update. With no BoardKey at hand the event
// fields keep their defaults, and with no handlers the caller is not told the outcome.
void TarnAdaptor::CopyLeaderBoardForUser(std::string userId, std::vector<UserData> scores) {
    UpdateUserLeaderboardRequest request;
    request.OtherUserId = std::move(userId);
    request.LeaderboardDatas = std::move(scores);
    Tell<UpdateUserLeaderboardResponse>(ApiSettings::API_UPDATE_USER_LEADER_BOARD, request);
}

void TarnAdaptor::GetLeaderBoardFromTarnServer(
    const BoardKey& board, SelectBoardOption selectOption,
    ApiResult<std::vector<LeaderBoardItem>> onCompleteCallback, SortType sortMethod, int topLimit,
    int nearByLimit, ApiAction onTimeout, ApiAction onErrorCallback) {
    auto request = RequestFor<GetLeaderBoardRequest>(board);
    request.DataName = board.name;
    // The option is sent as the enumerator's name, while the sort method below is assigned as it
    // is.
    request.SelectOption = EnumName(selectOption);
    request.SortMethod = sortMethod;
    request.TopLimit = topLimit;
    request.NearByLimit = nearByLimit;
    AskForLeaders<GetLeaderBoardResponse>(ApiSettings::API_GET_LEADER_BOARD, request,
                                          onCompleteCallback, onTimeout, onErrorCallback);
}

void TarnAdaptor::GetLeaderBoardByUser(std::string leaderboardUserId,
                                       ApiResult<std::vector<UserData>> onSuccessCallback,
                                       ApiError onErrorCallback) {
    // A timeout is only logged, since the caller has no parameter to hear of it.
    Ask(ApiSettings::API_GET_LEADER_BOARD_BY_USER,
        GetLeaderBoardByUserRequest(std::move(leaderboardUserId)),
        &GetLeaderBoardByUserResponse::Leaderboards, onSuccessCallback, onErrorCallback,
        [] { Log::Info("Api call is timeout"); });
}

void TarnAdaptor::GetLeaderBoardByZone(std::vector<std::string> referenceEventNames,
                                       std::string userEventName, int eventId,
                                       GameEventType eventType, std::string clanId,
                                       int runningNumber, int limit,
                                       ApiResult<std::vector<LeaderBoardItem>> onCompleteCallback,
                                       ApiAction onTimeout, ApiAction onErrorCallback) {
    // The constructor takes limit before eventId, unlike the parameter list above. Both are ints,
    // so the compiler would not notice a swap.
    const GetLeaderBoardByZoneRequest request(std::move(referenceEventNames),
                                              std::move(userEventName), limit, eventId, eventType,
                                              std::move(clanId), runningNumber);
    AskForLeaders<GetLeaderBoardByZoneResponse>(ApiSettings::API_GET_LEADER_BOARD_BY_ZONE, request,
                                                onCompleteCallback, onTimeout, onErrorCallback);
}

}  // namespace snug
