/*
 * Finds other users by data, social id, profile id or keyword, and reads one named row for a list
 * of them. Some replies hold whole User records and others only UserData rows, so the choice of
 * request decides how much a caller learns about each user. The requests only carry the criteria;
 * the matching is left to the backend.
 */
#pragma once

#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/search_data.h"
#include "model/records/user.h"

// Requests and replies about other users.
namespace snug {

struct GetUsersByUserDataRequest : BaseRequest {
    std::vector<SearchData> SearchDatas;
    SNUG_RECORD(GetUsersByUserDataRequest, BaseRequest, SearchDatas)
};

struct GetUsersByUserDataResponse : BaseResponse {
    std::vector<User> Users;
    SNUG_RECORD(GetUsersByUserDataResponse, BaseResponse, Users)
};

struct GetUsersBySocialIdRequest : BaseRequest {
    // The only request here that declares no default constructor, so it cannot be made without a
    // social id.
    explicit GetUsersBySocialIdRequest(std::string socialId) : SocialId(std::move(socialId)) {}

    std::string SocialId;
    SNUG_RECORD(GetUsersBySocialIdRequest, BaseRequest, SocialId)
};

struct GetUsersBySocialIdResponse : BaseResponse {
    // A list, although one id was asked for, so a caller has to deal with none and with several.
    std::vector<User> Users;
    SNUG_RECORD(GetUsersBySocialIdResponse, BaseResponse, Users)
};

struct GetUserDataByUserListRequest : BaseRequest {
    GetUserDataByUserListRequest() = default;
    // One data name serves the whole list: three ids and one name ask for that same row of three
    // users.
    GetUserDataByUserListRequest(std::vector<std::string> userIdList, std::string dataName)
        : UserIdList(std::move(userIdList)), DataName(std::move(dataName)) {}

    std::vector<std::string> UserIdList;
    std::string DataName;
    SNUG_RECORD(GetUserDataByUserListRequest, BaseRequest, UserIdList, DataName)
};

struct GetUserDataByUserListResponse : BaseResponse {
    // Tell the rows apart by their user_id, as the engine's typed GetUserData does, and not by
    // their place in the list of ids.
    std::vector<UserData> UserDatas;
    SNUG_RECORD(GetUserDataByUserListResponse, BaseResponse, UserDatas)
};

struct GetUserProfileRequest : BaseRequest {
    GetUserProfileRequest() = default;
    explicit GetUserProfileRequest(std::string profileId) : ProfileId(std::move(profileId)) {}

    std::string ProfileId;
    SNUG_RECORD(GetUserProfileRequest, BaseRequest, ProfileId)
};

struct GetUserProfileResponse : BaseResponse {
    // Held by value and not as an optional, so there is a User here even before a reply has filled
    // it.
    User UserProfile;
    SNUG_RECORD(GetUserProfileResponse, BaseResponse, UserProfile)
};

struct SearchUserRequest : BaseRequest {
    SearchUserRequest() = default;
    // Takes no page, so Page stays at 1 unless the caller assigns it afterwards. The first three
    // arguments are all strings, and a swap compiles.
    SearchUserRequest(std::string keyword, std::string searchField, std::string dataName, int limit)
        : Keyword(std::move(keyword)),
          SearchField(std::move(searchField)),
          DataName(std::move(dataName)),
          Limit(limit) {}

    std::string Keyword;
    std::string SearchField;
    std::string DataName;
    // Holds only for a default-constructed request, as the other constructor requires a limit.
    int Limit = 10;
    int Page = 1;
    SNUG_RECORD(SearchUserRequest, BaseRequest, Keyword, SearchField, DataName, Limit, Page)
};

struct SearchUserResponse : BaseResponse {
    std::vector<UserData> UserDatas;
    SNUG_RECORD(SearchUserResponse, BaseResponse, UserDatas)
};

}  // namespace snug
