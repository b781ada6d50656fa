/*
 * Sends the admin operations over HTTP and turns their replies into callbacks. An operation fills
 * a request record and an ApiCall, and hands both to SendApi for JSON or to UploadFile for a form
 * with bytes. Both start WaitForReceiveInfo, which waits frame by frame and passes a successful
 * reply to Dispatch, where either the success or the error callback is chosen. Initialize has to
 * run before a request is built, since requests take their token and version from the runtime
 * parameters. Operations running side by side share onFailure and uploadProgress.
 */
#include "admin/api/admin_api_manager.h"

#include "admin/configuration_files.h"
#include "backend/api/api_error_code.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/tarn_engine_settings.h"
#include "model/util/text.h"
#include "model/util/utils.h"
#include "platform/core/registry.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/io/device.h"
#include "platform/io/digest.h"
#include "platform/io/gzip.h"
#include "platform/io/http.h"

namespace snug {
namespace {

// Uploads and the query for the current build use this same name, so the query asks about what the
// uploads send.
constexpr const char* kConfigurationName = TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER;
constexpr const char* kUploadTimedOut = "Api call is timeout";
constexpr const char* kRequestTimedOut = "Timeout : ";
// Four base64 characters carry three bytes, so this shows the first 75 bytes of the zip.
constexpr size_t kLoggedZipLength = 100;
// The development backend takes a body of up to 8 MiB, with room here for the rest of the form.
constexpr size_t kMostMaterialBytes = 8'000'000;

// Every operation logs its error and its time-out alike.
template <class Response>
ApiCall AdminCall(const char* operation, const char* timeoutText, ApiResult<Response> onSuccess,
                  ApiAction onError = {}) {
    // The pointer is captured by value and outlives this call, because the texts passed in are
    // constants.
    const auto logTimeout = [timeoutText] { ApiUtils::Log("{}", timeoutText); };
    return CallOf(operation, std::move(onSuccess), LoggingError(WithoutStatus(onError)), logTimeout,
                  false);
}

// A string goes into the form as it stands, since Dump would put it in quotes. The number 2
// becomes "2", and a list or a nested record becomes its JSON text.
std::string FormText(const Json& value) {
    if (value.IsBool()) {
        return ApiUtils::BoolText(value.AsBool());
    }
    return value.IsString() ? value.AsString() : value.Dump();
}

// Sets the server timestamp from the local clock. It is used when a request fails in transport and
// when a reply carries a status other than 0.
void NoteFailedReply() {
    RuntimeParameters::GetInstance().SetParam(ApiSettings::API_SERVER_TIMESTAMP, Clock::Now());
}

}  // namespace

SNUG_COMPONENT(AdminApiManager, Component,
               SNUG_FIELDS(ApplicationKey, ApiUrl, Username, AccessToken, TimeOut),
               SNUG_MESSAGES(OnPublishConfiguration, OnUploadWIPConfigurationn,
                             OnGetCurrentConfigurationInfo));

AdminApiManager::AdminApiManager() : dataFolder(BuiltContentFolder()) {}

void AdminApiManager::OnCreated() {
    // Only the component that becomes the instance has its object kept when scenes change.
    if (BecomeInstance(instance, *this)) {
        Owner().KeepAcrossScenes();
    }
}

void AdminApiManager::OnStarted() {
    ApiUtils::Log("[Time Checking]: Start loading: {}",
                  _startTime.Format("dd-MM-yyyy HH:mm:ss", Zone::Local));
    LogTime("Start loading after: ");
    Initialize();
}

// Requests read the token from the parameters and not from the field, so this must be called again
// whenever AccessToken changes.
void AdminApiManager::Initialize() {
    RuntimeParameters& parameters = RuntimeParameters::GetInstance();
    parameters.SetParam(AdminApi::TARN_ADMIN_ACCESS_TOKEN, AccessToken);
    parameters.SetParam(ApiSettings::APPLICATION_VERSION, Device::Get().applicationVersion);
}

// Publishing and uploading work in progress send the same file under the same name; the status
// alone tells them apart.
void AdminApiManager::PublishConfiguration(BuildResult completion) {
    UploadConfiguration(kPublishedConfigurationFile, kConfigurationName,
                        BuildConfigurationStatus::Published, std::move(completion));
}

void AdminApiManager::UploadWIPConfiguration(BuildResult completion) {
    UploadConfiguration(kPublishedConfigurationFile, kConfigurationName,
                        BuildConfigurationStatus::WIP, std::move(completion));
}

void AdminApiManager::GetCurrentConfigurationInfo(BuildResult completion) {
    GetCurrentBuildConfiguration(kConfigurationName, std::move(completion));
}

void AdminApiManager::UploadConfiguration(const std::string& file, std::string configurationName,
                                          BuildConfigurationStatus status, BuildResult completion) {
    using Response = AdminApi::UploadConfigurationResponse;
    // The parts are joined as text because the file starts with "/": the path operator would take
    // it as absolute and drop the folder. "/content" and "/a.json" give "/content/a.json".
    const std::string path = dataFolder.string() + file;
    ApiUtils::Log("Configuration file path: {}", path);
    AdminApi::UploadConfigurationRequest request;
    request.ConfigurationName = std::move(configurationName);
    request.Status = static_cast<int>(status);
    request.SetUploadFile(ApiUtils::ZipFileToStream(path));
    // Taken from the file on disk, not from the zipped bytes that are sent.
    request.Checksum = ApiUtils::CheckSumOfFile(path);
    // This text serves the log only; the form carries the raw bytes.
    const std::string zipText = ToBase64(request.GetUploadFile());
    ApiUtils::Log("Zip 100 text: {} length: {}", zipText.substr(0, kLoggedZipLength),
                  zipText.size());

    // The completion is captured by value because the reply comes frames after this method has
    // returned. It may be empty, as it is for the buttons.
    const auto onSuccess = [completion](const Response& reply) {
        ApiUtils::Log("Success: Upload file successfully");
        ApiUtils::Log("Upload URL: {}", reply.ConfigBuild.ToJson());
        CallIfGiven(completion, reply.ConfigBuild);
    };
    UploadFile(request, AdminCall<Response>("UploadConfiguration", kUploadTimedOut, onSuccess));
}

void AdminApiManager::GetCurrentBuildConfiguration(std::string configurationName,
                                                   BuildResult completion) {
    using Response = AdminApi::GetCurrentBuildConfigurationResponse;
    AdminApi::GetCurrentBuildConfigurationRequest request;
    request.ConfigurationName = std::move(configurationName);
    const auto onSuccess = [completion](const Response& reply) {
        ApiUtils::Log("Current configuration info: {}", reply.ConfigBuild.ToJson());
        CallIfGiven(completion, reply.ConfigBuild);
    };
    SendApi(request,
            AdminCall<Response>("GetCurrentBuildConfiguration", kRequestTimedOut, onSuccess));
}

void AdminApiManager::UploadMaterial(const std::string& file, std::string materialType,
                                     std::string uniqueName, bool overwriteExisting,
                                     ApiResult<std::string> completion) {
    using Response = AdminApi::UploadMaterialResponse;
    const std::string path = dataFolder.string() + file;
    ApiUtils::Log("Upload material file path: {}", path);
    std::optional<std::string> bytes = ReadFile(path, kMostMaterialBytes);
    // This throws straight to the caller, with no request sent, so neither the completion nor
    // onFailure is called.
    if (!bytes) {
        throw ContentError(path, "it cannot be read");
    }
    // Exactly 8,000,000 bytes still pass. 8 MiB is 8,388,608 bytes, which leaves 388,608 for the
    // other parts of the form.
    if (bytes->size() > kMostMaterialBytes) {
        throw ContentError(path, "it is larger than 8 MB, which is more than a backend takes");
    }
    AdminApi::UploadMaterialRequest request;
    request.MaterialType = std::move(materialType);
    request.UniqueName = std::move(uniqueName);
    request.Overwrite = overwriteExisting;
    request.SetUploadFile(std::move(*bytes));

    const auto onSuccess = [completion](const Response& reply) {
        ApiUtils::Log("Success: Upload file successfully");
        ApiUtils::Log("Uploaded URL: {}", reply.UploadedURL);
        CallIfGiven(completion, reply.UploadedURL);
    };
    UploadFile(request, AdminCall<Response>("UploadMaterial", kUploadTimedOut, onSuccess));
}

// The completion runs on success only; a failed lookup is told through onFailure.
void AdminApiManager::GetUserInfo(std::string userId, ApiResult<User> completion) {
    AdminApi::GetUserInfoRequest request;
    request.UserId = std::move(userId);
    const auto onSuccess = [completion](const auto& reply) { CallIfGiven(completion, reply.User); };
    SendApi(request,
            AdminCall<AdminApi::GetUserInfoResponse>("GetUserInfo", kRequestTimedOut, onSuccess));
}

void AdminApiManager::AdminUpdateUserProfile(const User& user, ApiResult<User> completion) {
    AdminApi::AdminUpdateUserProfileRequest request;
    request.UserId = user.id;
    // Only the exact text "true" becomes "1"; "True", "1" and an empty text all become "0".
    request.IsTestUser = std::to_string(int{user.is_test_user == "true"});
    const auto onSuccess = [completion](const auto& reply) { CallIfGiven(completion, reply.User); };
    SendApi(request, AdminCall<AdminApi::AdminUpdateUserProfileResponse>(
                         "AdminUpdateUserProfile", kRequestTimedOut, onSuccess));
}

// The error action runs when Dispatch turns a reply down. When the request itself fails, the
// time-out callback and onFailure are called instead.
void AdminApiManager::AdminUpdateUserData(const User& user, ApiAction completion, ApiAction error) {
    AdminApi::AdminUpdateUserDataRequest request;
    request.UserId = user.id;
    request.UserDatas = user.user_datas;
    const auto onSuccess = [completion](const auto&) { CallIfGiven(completion); };
    SendApi(request, AdminCall<AdminApi::AdminUpdateUserDataResponse>(
                         "AdminUpdateUserData", kRequestTimedOut, onSuccess, std::move(error)));
}

void AdminApiManager::DeleteUserForTest(std::string userId, ApiAction completion) {
    AdminApi::DeleteUserForTestRequest request;
    request.UserId = std::move(userId);
    const auto onSuccess = [completion](const auto&) { CallIfGiven(completion); };
    SendApi(request, AdminCall<AdminApi::DeleteUserForTestResponse>("DeleteUserForTest",
                                                                    kRequestTimedOut, onSuccess));
}

Routine AdminApiManager::LoadImageCoroutine(std::string url, ApiResult<Picture> completion) {
    return Utils::LoadCachedPicture(ResolveUrl(url), [completion](const Picture& picture) {
        CallIfGiven(completion, picture);
    });
}

// The arguments are taken by value because the routine keeps them across its waits, when the
// caller's own may be gone.
Routine AdminApiManager::DownloadFromWeb(std::string url, ApiResult<std::string> completion,
                                         ApiAction error) {
    HttpRequest request = HttpRequest::Get(ResolveUrl(url));
    // A redirect is followed only within the origin of the address asked for.
    request.redirects = HttpRedirects::SameOrigin;
    const auto reply = HttpClient::Get().Send(std::move(request));
    LogTime(url + " starting download at: ");
    while (!reply->IsDone()) {
        co_await NextFrame{};
    }
    LogTime(url + " download completed received after: ");
    // A reply that cannot be unzipped counts as a failure just as a failed request does, and the
    // error action is not told which it was.
    if (const auto text = reply->Succeeded() ? Gunzip(reply->body) : std::nullopt) {
        CallIfGiven(completion, ToValidUtf8(*text));
    } else {
        CallIfGiven(error);
    }
}

std::string AdminApiManager::ResolveUrl(const std::string& url) const {
    return url.starts_with('/') ? OriginOf(ApiUrl) + url : url;
}

std::string AdminApiManager::LoggedUrlOf(const ApiCall& call) const {
    std::string url = fmt::format("{}/{}/{}/{}", ApiUrl, ApplicationKey, Username, call.apiName);
    ApiUtils::Log("API URL: {}", url);
    return url;
}

// The address and the time-out are fixed here, so later changes to the fields touch only later
// requests. The cast drops fractions: 15.9 becomes 15, and anything under 1 becomes 0.
void AdminApiManager::SendApi(const AdminApi::BaseRequest& request, ApiCall call) {
    HttpRequest post =
        HttpRequest::PostJson(LoggedUrlOf(call), request.ToJson(), static_cast<int>(TimeOut));
    Start(WaitForReceiveInfo(std::move(call), std::move(post)));
}

void AdminApiManager::UploadFile(const AdminApi::BaseRequest& request, ApiCall call) {
    // The dictionary holds the record's fields, those of the base request included, but not the
    // upload's bytes. These are added below as a part of their own.
    const Json fields = BaseModel::ToDictionary(request);
    std::vector<HttpFormPart> form;
    for (const auto& [name, value] : fields.AsObject()) {
        form.push_back({name, FormText(value)});
    }
    form.push_back({"UploadedFile", request.GetUploadFile(), "tmp", "application/zip"});
    HttpRequest post =
        HttpRequest::PostForm(LoggedUrlOf(call), std::move(form), static_cast<int>(TimeOut));
    Start(WaitForReceiveInfo(std::move(call), std::move(post)));
}

// Both arguments are owned by the routine, which goes on after the operation that started it has
// returned.
Routine AdminApiManager::WaitForReceiveInfo(ApiCall call, HttpRequest request) {
    // Kept apart because the request is moved into the client, while the failure lines below still
    // need its address.
    std::string url = request.url;
    LogTime(call.apiName + " request sent after: ");
    const auto reply = HttpClient::Get().Send(std::move(request));
    while (!reply->IsDone()) {
        // With several requests under way, each writes its own figure here every frame, so the
        // value is that of the last one to run.
        uploadProgress = reply->uploadProgress;
        co_await NextFrame{};
    }
    LogTime(call.apiName + " request received after: ");
    if (reply->Succeeded()) {
        Dispatch(call, reply->body);
        co_return;
    }
    ApiUtils::LogError("{} URL: {}", reply->error, url);
    ApiUtils::LogError("timeout {}", call.apiName);
    NoteFailedReply();
    // Any failure of the request itself takes this path, not just a time-out. The error callback
    // is left alone, as there is no reply to give it.
    CallIfGiven(call.timeoutCallback);
    // A protocol error means that the server did answer, so the line quotes the answer instead of
    // reporting silence.
    CallIfGiven(onFailure, reply->result == HttpResult::ProtocolError
                               ? fmt::format("{} answered with {}", url, reply->error)
                               : fmt::format("no answer from {}: {}", url, reply->error));
}

// Reads the text into the envelope that the call carries, then runs exactly one of its two
// callbacks. The failure hook follows the error callback.
void AdminApiManager::Dispatch(const ApiCall& call, std::string_view text) {
    ReplyEnvelope& reply = *call.reply;
    if (text.empty()) {
        // Only logged here. Empty text parses to no object, so the check below marks it as
        // unusable.
        ApiUtils::Log("Error message: Response is null");
    }
    const Json json = Json::Parse(text).value_or(Json());
    reply.ReadJson(json);
    // A status that cannot be read must not pass for the default, which is success.
    if (!json.IsObject() ||
        (reply.status == 0 && !json["status"].IsNull() && json["status"] != 0)) {
        // Text that is no JSON object ends here, and so does a status such as "abc" that left the
        // envelope at 0. An object with no status at all keeps the 0 and goes on.
        reply.status = kNoUsableReply;
    }
    // Success needs both a zero status and a payload; a zero status alone falls through to the
    // error callback.
    if (reply.status == 0 && reply.HasPayload()) {
        call.callback(reply.Payload());
        return;
    }
    if (reply.status != 0) {
        NoteFailedReply();
    }
    const bool hasData = reply.HasPayload();
    // Without a payload the callback gets kNoUsableReply and null, whatever the status was. A
    // refusal with status 3 and no payload is still reported as 3 in the line for onFailure.
    call.errorCallback(hasData ? reply.status : kNoUsableReply,
                       hasData ? &reply.Payload() : nullptr);
    // Only a positive status is looked up by name; zero without a payload, or a negative one, gets
    // the plain line.
    CallIfGiven(onFailure, reply.status > 0
                               ? fmt::format("{} was refused with {}: {}", call.apiName,
                                             EnumName(ApiErrorCode(reply.status)), reply.error)
                               : call.apiName + " got no usable reply");
}

// The seconds count from the creation of this component, not from the request, so the length of a
// request is the difference between its two lines.
void AdminApiManager::LogTime(std::string_view text) const {
    ApiUtils::Log("[Time Checking]: {}{}", text, Clock::Now().SecondsSince(_startTime));
}

}  // namespace snug
