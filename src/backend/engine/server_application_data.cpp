#include <algorithm>

#include "backend/adaptors/firebase_adaptor.h"
#include "backend/api/api_utils.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "model/records/application_data.h"
#include "model/records/build_configuration_info.h"
#include "model/util/text.h"
#include "platform/io/gzip.h"
#include "platform/io/http.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr const char* kHolderItem = TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER;
constexpr const char* kHolderType = "GameEngine";
constexpr int kDownloadTimeoutSeconds = 90;
constexpr size_t kLoggedCharacters = 100;

bool Replaces(const ApplicationData& server, const ApplicationData& local) {
    return server.attr_name == local.attr_name &&
           (server.attr_type.empty() || server.attr_type == local.attr_type);
}

void AddLocalOnlyItems(std::vector<ApplicationData>& serverList,
                       const std::vector<ApplicationData>& localList) {
    const size_t serverCount = serverList.size();
    for (const ApplicationData& local : localList) {
        const auto replaces = [&](const ApplicationData& item) { return Replaces(item, local); };
        if (std::none_of(serverList.begin(), serverList.begin() + serverCount, replaces)) {
            serverList.push_back(local);
        }
    }
}

BuildConfigurationInfo LocationIn(const std::vector<ApplicationData>& items) {
    BuildConfigurationInfo location;
    if (const ApplicationData* item = ApplicationData::SearchFromList(
            items, TarnEngineSettings::GAME_ENGINE_BUILD_CONFIGURATION_LOCATION)) {
        location.ReadJsonText(item->attr_value);
    }
    return location;
}

}  // namespace

void TarnEngine::LoadApplicationDataFromServerDuringStart() {
    LoadApplicationDataFromServer(false);
}

void TarnEngine::LoadApplicationDataFromServer(bool isQueueTask) {
    Start(LoadApplicationDataFromServerRoutine(isQueueTask));
}

Routine TarnEngine::LoadApplicationDataFromServerRoutine(bool isQueueTask) {
    co_await NextFrame{};
    if (_isLoadApplicationDataFromServerInProgress) {
        OnApplicationDataFailed();
        co_return;
    }
    _isLoadApplicationDataFromServerInProgress = true;
    const auto merge = [this](const ItemList& items) { MergeApplicationDataFromServer(items); };
    const auto fail = [this](auto... /*status*/) {
        _isLoadApplicationDataFromServerInProgress = false;
        OnApplicationDataFailed();
    };
    if (useFirebaseApplicationData) {
        FirebaseAdaptor::GetApplicationDataFromServer(merge, isQueueTask, fail);
    } else {
        TarnAdaptor::GetApplicationDataFromServer(merge, fail, fail, isQueueTask);
    }
}

std::string TarnEngine::GetServerApplicationDataHash(const ItemList& serverList) {
    std::string hash;
    for (const ApplicationData& item : serverList) {
        hash = ApiUtils::Md5Sum(item.attr_name + "@" + item.attr_value + "@" + hash);
    }
    return hash;
}

void TarnEngine::MergeApplicationDataFromServer(ItemList serverList) {
    _serverApplicationDataHash = GetServerApplicationDataHash(serverList);
    AddLocalOnlyItems(serverList, *Items());
    for (ApplicationData& item : serverList) {
        if (item.attr_name == kHolderItem) {
            KeepNewerConfiguration(item.attr_value, "");
        }
    }
    SetItems(std::move(serverList));

    const BuildConfigurationInfo location = LocationIn(*Items());
    LogTime("Loading server resources completed at: ");
    ApiUtils::Log("build configuration location: {}", location.ToJson());

    const ApplicationData* holder = FindItem(kHolderItem, "");
    const bool hasPublishedHolder = holder && !holder->attr_value.empty() &&
                                    ApiUtils::CheckSum(holder->attr_value) == location.Checksum;
    _hasApplicationDataDownloading = !location.ConfigurationName.empty() && !hasPublishedHolder;
    if (_hasApplicationDataDownloading) {
        EnqueueCallbackTask([this, location] { Start(DownloadBuildConfiguration(location)); });
        return;
    }
    ApiUtils::Log(
        "Application data is upto date, no need to download from Tarn. "
        "Save encrypted application data file");
    FinishApplicationDataLoad();
}

Routine TarnEngine::DownloadBuildConfiguration(BuildConfigurationInfo buildConfig) {
    std::optional<std::string> text;
    if (!buildConfig.UploadedURL.empty()) {
        ApiUtils::Log("Start download .... {}", buildConfig.ToJson());
        Routine download = DownloadFromWeb(settings.ResolveUrl(buildConfig.UploadedURL), text);
        co_await download;
    }
    if (text) {
        InstallBuildConfiguration(std::move(*text), buildConfig.Checksum);
    }
    FinishApplicationDataLoad();
}

Routine TarnEngine::DownloadFromWeb(std::string url, std::optional<std::string>& text) {
    LogTime(url + " starting download at: ");
    HttpRequest request = HttpRequest::Get(url, kDownloadTimeoutSeconds);
    request.redirects = HttpRedirects::SameOrigin;
    const std::shared_ptr<const HttpReply> reply = HttpClient::Get().Send(std::move(request));
    do {
        co_await NextFrame{};
    } while (!reply->IsDone());
    LogTime(url + " download completed received after: ");
    if (!reply->Succeeded()) {
        LogTransportFailure("[GameData]", url, *reply);
        co_return;
    }
    LogTime(url + " download fullly received after: ");
    if (reply->body.empty()) {
        ApiUtils::LogError("[GameData]: data is empty ");
        co_return;
    }
    ApiUtils::Log("[Time Checking]: {} length: {}", url, reply->body.size());
    if (std::optional<std::string> bytes = Gunzip(reply->body)) {
        text = ToValidUtf8(std::move(*bytes));
    } else {
        ApiUtils::LogError("[GameData]: data is not gzip");
    }
}

void TarnEngine::InstallBuildConfiguration(std::string text, int64_t expectedChecksum) {
    const int64_t checksum = ApiUtils::CheckSum(text);
    ApiUtils::Log("Checksum: {} --- result substring: {}", checksum,
                  ApiUtils::FirstCharacters(text, kLoggedCharacters));
    std::optional<std::string> build = GameConfigText();
    if (IsServerConfigNewer(text, build)) {
        ApiUtils::Log("Server config is newer");
    } else {
        ApiUtils::Log("Build config is newer");
        text = std::move(*build);
    }
    if (checksum != expectedChecksum) {
        ApiUtils::Log("Check sum is invalid --> continue without update");
        return;
    }
    ApiUtils::Log("Check sum valid --> continue to update");
    const std::shared_ptr<ItemList> items = Items();
    const auto holder = std::ranges::find(*items, kHolderItem, &ApplicationData::attr_name);
    if (holder != items->end()) {
        ApiUtils::Log("Found configuration holder --> update exisitng");
        holder->attr_value = std::move(text);
        ApiUtils::Log("Found configuration holder --> update exisitng with encrypted value");
    } else {
        ApiUtils::Log("Not Found configuration holder --> add new one");
        items->emplace_back(kHolderItem, std::move(text), kHolderType);
        ApiUtils::Log("Not Found configuration holder --> add new encrypted one");
    }
}

void TarnEngine::FinishApplicationDataLoad() {
    ItemList encryptedList = *Items();
    const std::optional<std::string> build = GameConfigText();
    // Saved in place of an older publication, the build's own tables would win over those of an
    // update that has the same counter.
    std::erase_if(encryptedList, [this, &build](const ApplicationData& item) {
        return item.attr_name == kHolderItem && item.attr_value == build &&
               ApiUtils::CheckSum(item.attr_value) != LocationIn(*Items()).Checksum;
    });
    for (ApplicationData& item : encryptedList) {
        item.attr_value = ApiUtils::EncryptStringWithKey(item.attr_value, settings.EncryptKey);
    }
    SaveStore::Get().Save(TarnEngineSettings::GAME_ENGINE_APPLICATION_DATA, encryptedList);
    _isLoadApplicationDataFromServerInProgress = false;
    _hasApplicationDataDownloading = false;
    _isFirebaseApplicationDataLoaded = true;
    RefereshEventCacheCounter();
    TriggerApplicationDataReload();
}

void TarnEngine::AdminSaveApplicationDataToServer(std::vector<ApplicationData> applicationDatas,
                                                  std::string_view orvoAdminToken,
                                                  ApiAction successCallback) {
    TarnAdaptor::AdminSaveApplicationDataToServer(std::move(applicationDatas), orvoAdminToken,
                                                  std::move(successCallback), {},
                                                  TimeoutOf("AdminSaveApplicationDataToServer"));
}

}  // namespace snug
