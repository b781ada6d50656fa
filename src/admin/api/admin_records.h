#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/api_call.h"
#include "model/records/build_configuration_info.h"
#include "model/records/user.h"

// What the admin API takes and gives. Its requests have a header of their own; its replies come in
// the same `GenericResponse` as a game's.
namespace snug::AdminApi {

// The runtime parameter that holds the access token.
constexpr const char* TARN_ADMIN_ACCESS_TOKEN = "TARN_ADMIN_ACCESS_TOKEN";

// It fills itself from the runtime parameters.
struct BaseRequest : BaseModel {
    BaseRequest();

    // The bytes of a form upload, which are no part of the JSON or the dictionary form.
    void SetUploadFile(std::string bytes) { _uploadFile = std::move(bytes); }
    const std::string& GetUploadFile() const { return _uploadFile; }

    std::string AppVersion;
    std::string GUID;
    std::string AccessToken;
    snug::ApiCache ApiCache;
    SNUG_RECORD(BaseRequest, BaseModel, AppVersion, GUID, AccessToken, ApiCache)

private:
    std::string _uploadFile;
};

struct UploadConfigurationRequest : BaseRequest {
    std::string ConfigurationName;
    int Status = 0;  // a BuildConfigurationStatus
    int64_t Checksum = 0;
    SNUG_RECORD(UploadConfigurationRequest, BaseRequest, ConfigurationName, Status, Checksum)
};

struct GetCurrentBuildConfigurationRequest : BaseRequest {
    std::string ConfigurationName;
    SNUG_RECORD(GetCurrentBuildConfigurationRequest, BaseRequest, ConfigurationName)
};

struct UploadMaterialRequest : BaseRequest {
    std::string MaterialType;
    bool Overwrite = false;
    std::string UniqueName;
    SNUG_RECORD(UploadMaterialRequest, BaseRequest, MaterialType, Overwrite, UniqueName)
};

struct GetUserInfoRequest : BaseRequest {
    std::string UserId;
    SNUG_RECORD(GetUserInfoRequest, BaseRequest, UserId)
};

struct AdminUpdateUserProfileRequest : BaseRequest {
    std::string UserId;
    std::string IsTestUser = "0";
    SNUG_RECORD(AdminUpdateUserProfileRequest, BaseRequest, UserId, IsTestUser)
};

struct AdminUpdateUserDataRequest : BaseRequest {
    std::string UserId;
    std::vector<UserData> UserDatas;
    SNUG_RECORD(AdminUpdateUserDataRequest, BaseRequest, UserId, UserDatas)
};

struct DeleteUserForTestRequest : BaseRequest {
    std::string UserId;
    SNUG_RECORD(DeleteUserForTestRequest, BaseRequest, UserId)
};

struct UploadConfigurationResponse : BaseResponse {
    BuildConfigurationInfo ConfigBuild;
    SNUG_RECORD(UploadConfigurationResponse, BaseResponse, ConfigBuild)
};

struct GetCurrentBuildConfigurationResponse : BaseResponse {
    BuildConfigurationInfo ConfigBuild;
    SNUG_RECORD(GetCurrentBuildConfigurationResponse, BaseResponse, ConfigBuild)
};

struct UploadMaterialResponse : BaseResponse {
    std::string UploadedURL;
    SNUG_RECORD(UploadMaterialResponse, BaseResponse, UploadedURL)
};

struct GetUserInfoResponse : BaseResponse {
    snug::User User;
    SNUG_RECORD(GetUserInfoResponse, BaseResponse, User)
};

struct AdminUpdateUserProfileResponse : BaseResponse {
    snug::User User;
    SNUG_RECORD(AdminUpdateUserProfileResponse, BaseResponse, User)
};

struct AdminUpdateUserDataResponse : BaseResponse {
    SNUG_RECORD(AdminUpdateUserDataResponse, BaseResponse)
};

struct DeleteUserForTestResponse : BaseResponse {
    SNUG_RECORD(DeleteUserForTestResponse, BaseResponse)
};

}  // namespace snug::AdminApi
