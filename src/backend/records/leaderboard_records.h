/*
 * Carries scores to the leaderboards and ranked lists back from them. Scores go out as UserData
 * rows, either replacing what a board has or adding to it, and boards are read by name, by user or
 * by zone. Requests that concern an event object share the same four defaults: 0, All, "0" and 0.
 * GetLeaderBoardRequest can also reduce its question to a hash, which is computed in records.cpp.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/leaderboard.h"
#include "model/records/user_data.h"

// Requests and replies about leaderboards. The last four fields of a request name an event object.
namespace snug {

// Which part of a board is asked for. It travels by name.
SNUG_ENUM(SelectBoardOption, Both, TopOnly, NearByOnly);

struct UpdateUserLeaderboardRequest : BaseRequest {
    std::string OtherUserId;
    // Several rows can go in one request, but they share the single event object named below.
    std::vector<UserData> LeaderboardDatas;
    int EventId = 0;
    GameEventType EventType = GameEventType::All;
    // The default is the text "0" and not an empty string, so a test for emptiness does not find a
    // request without a clan.
    std::string ClanId = "0";
    int RunningNumber = 0;
    SNUG_RECORD(UpdateUserLeaderboardRequest, BaseRequest, OtherUserId, LeaderboardDatas, EventId,
                EventType, ClanId, RunningNumber)
};

// Brings no score, so the adaptor's UpdateLeaderBoardInTarn can only give back the one that was
// sent.
struct UpdateUserLeaderboardResponse : BaseResponse {
    SNUG_RECORD(UpdateUserLeaderboardResponse, BaseResponse)
};

struct AddUserLeaderboardRequest : BaseRequest {
    std::string OtherUserId;
    // One row in spite of the plural name; the update request has a vector under the same name.
    UserData LeaderboardDatas;
    int EventId = 0;
    GameEventType EventType = GameEventType::All;
    std::string ClanId = "0";
    int RunningNumber = 0;
    SNUG_RECORD(AddUserLeaderboardRequest, BaseRequest, OtherUserId, LeaderboardDatas, EventId,
                EventType, ClanId, RunningNumber)
};

struct AddUserLeaderboardResponse : BaseResponse {
    // The adaptor's AddLeaderBoardInTarn gives its caller the sum, which the client cannot work
    // out from its own delta alone.
    int score = 0;
    SNUG_RECORD(AddUserLeaderboardResponse, BaseResponse, score)
};

struct GetLeaderBoardRequest : BaseRequest {
    GetLeaderBoardRequest() = default;
    // Sets the board's name only. The rest keeps its defaults, which ask for 50 from the top and
    // 10 near the user in descending order, until the caller assigns other values.
    explicit GetLeaderBoardRequest(std::string dataName) : DataName(std::move(dataName)) {}

    // The same for two requests that ask the same of one board.
    std::string RequestHash() const;

    std::string DataName;
    SortType SortMethod = SortType::Descendent;
    // A string, not a SelectBoardOption, so the compiler does not check it. It has to stay equal
    // to the name of an enumerator: renaming Both there would leave this default behind.
    std::string SelectOption = "Both";
    int TopLimit = 50;
    int NearByLimit = 10;
    int EventId = 0;
    GameEventType EventType = GameEventType::All;
    std::string ClanId = "0";
    int RunningNumber = 0;
    SNUG_RECORD(GetLeaderBoardRequest, BaseRequest, DataName, SortMethod, SelectOption, TopLimit,
                NearByLimit, EventId, EventType, ClanId, RunningNumber)
};

struct GetLeaderBoardResponse : BaseResponse {
    std::vector<LeaderBoardItem> Leaders;
    SNUG_RECORD(GetLeaderBoardResponse, BaseResponse, Leaders)
};

struct GetLeaderBoardByUserRequest : BaseRequest {
    GetLeaderBoardByUserRequest() = default;
    explicit GetLeaderBoardByUserRequest(std::string leaderboardUserId)
        : LeaderboardUserId(std::move(leaderboardUserId)) {}

    std::string LeaderboardUserId;
    SNUG_RECORD(GetLeaderBoardByUserRequest, BaseRequest, LeaderboardUserId)
};

struct GetLeaderBoardByUserResponse : BaseResponse {
    // Rows of UserData, not the LeaderBoardItem entries that the other two board queries return.
    std::vector<UserData> Leaderboards;
    SNUG_RECORD(GetLeaderBoardByUserResponse, BaseResponse, Leaderboards)
};

struct GetLeaderBoardByZoneRequest : BaseRequest {
    GetLeaderBoardByZoneRequest() = default;
    // All seven arguments are required, so the defaults below do not apply here. The limit comes
    // before the event object, while the adaptor's GetLeaderBoardByZone takes it after the running
    // number; the order has to be changed between the two.
    GetLeaderBoardByZoneRequest(std::vector<std::string> referenceEventNames,
                                std::string userEventName, int limit, int eventId,
                                GameEventType eventType, std::string clanId, int runningNumber)
        : ReferenceEventNames(std::move(referenceEventNames)),
          UserEventName(std::move(userEventName)),
          Limit(limit),
          EventId(eventId),
          EventType(eventType),
          ClanId(std::move(clanId)),
          RunningNumber(runningNumber) {}

    std::vector<std::string> ReferenceEventNames;
    std::string UserEventName;
    int Limit = 50;
    int EventId = 0;
    GameEventType EventType = GameEventType::All;
    std::string ClanId = "0";
    int RunningNumber = 0;
    SNUG_RECORD(GetLeaderBoardByZoneRequest, BaseRequest, ReferenceEventNames, UserEventName, Limit,
                EventId, EventType, ClanId, RunningNumber)
};

struct GetLeaderBoardByZoneResponse : BaseResponse {
    std::vector<LeaderBoardItem> Leaders;
    // May be absent, so test it before reading it. An empty Leaders list says nothing about it.
    std::optional<LeaderBoardItem> UserScore;
    SNUG_RECORD(GetLeaderBoardByZoneResponse, BaseResponse, Leaders, UserScore)
};

struct LeaderBoardFilters : BaseModel {
    LeaderBoardFilters() = default;
    // Leaves device_os empty; a caller that needs it assigns it afterwards.
    explicit LeaderBoardFilters(std::string originalAppVersion)
        : original_user_app_version(std::move(originalAppVersion)) {}

    std::string original_user_app_version;
    std::string device_os;
    SNUG_RECORD(LeaderBoardFilters, BaseModel, original_user_app_version, device_os)
};

}  // namespace snug
