#pragma once

#include <filesystem>
#include <string>

#include "admin/api/admin_records.h"
#include "platform/core/component.h"

namespace snug {

class Picture;
struct HttpRequest;

// The back-office client: it publishes the game's configuration, uploads materials and looks after
// test users. Operations may run side by side; their callbacks come on the main loop. One that is
// given a file which cannot be read throws before it sends anything.
class AdminApiManager : public Component {
public:
    using BuildResult = ApiResult<BuildConfigurationInfo>;

    static inline Ref<AdminApiManager> instance;

    AdminApiManager();
    void OnCreated() override;
    void OnStarted() override;
    // Hands the access token and the application's version to the requests made from now on.
    void Initialize();

    // --- The game's configuration. The forms without a callback are for buttons.

    void OnPublishConfiguration() { PublishConfiguration({}); }
    void OnUploadWIPConfigurationn() { UploadWIPConfiguration({}); }
    void OnGetCurrentConfigurationInfo() { GetCurrentConfigurationInfo({}); }
    void PublishConfiguration(BuildResult completion);
    void UploadWIPConfiguration(BuildResult completion);
    void GetCurrentConfigurationInfo(BuildResult completion);

    // --- Any configuration or material. A file is named from `dataFolder`, with a leading "/".

    void UploadConfiguration(const std::string& file, std::string configurationName,
                             BuildConfigurationStatus status, BuildResult completion);
    void GetCurrentBuildConfiguration(std::string configurationName, BuildResult completion);
    // Gives the uploaded file's address.
    void UploadMaterial(const std::string& file, std::string materialType, std::string uniqueName,
                        bool overwriteExisting, ApiResult<std::string> completion);

    // --- Users

    void GetUserInfo(std::string userId, ApiResult<User> completion);
    // Sends only whether the user is a test user.
    void AdminUpdateUserProfile(const User& user, ApiResult<User> completion);
    void AdminUpdateUserData(const User& user, ApiAction completion, ApiAction error = {});
    void DeleteUserForTest(std::string userId, ApiAction completion);

    // --- Downloads

    // From the cache, or else downloaded. The completion runs only with a picture.
    Routine LoadImageCoroutine(std::string url, ApiResult<Picture> completion);
    // Gives the text of a gzip file.
    Routine DownloadFromWeb(std::string url, ApiResult<std::string> completion, ApiAction error);
    // An address that starts with "/" lies on the admin API's host.
    std::string ResolveUrl(const std::string& url) const;

    // --- Transport

    void SendApi(const AdminApi::BaseRequest& request, ApiCall call);
    void UploadFile(const AdminApi::BaseRequest& request, ApiCall call);

    std::string ApplicationKey;
    std::string ApiUrl = "http://localhost:8080/portal/api";
    std::string Username;
    std::string AccessToken;
    float TimeOut = 15;
    // The built content folder, unless it is set.
    std::filesystem::path dataFolder;

    // Hears, in one line, of every operation that fails or times out.
    ApiResult<std::string> onFailure;
    // How much of the latest request has gone out, from 0 to 1.
    float uploadProgress = 0;

private:
    std::string LoggedUrlOf(const ApiCall& call) const;
    Routine WaitForReceiveInfo(ApiCall call, HttpRequest request);
    void Dispatch(const ApiCall& call, std::string_view text);
    void LogTime(std::string_view text) const;

    DateTime _startTime = Clock::Now();
};

}  // namespace snug
