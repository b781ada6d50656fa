#include "model/records/application_data.h"

#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/tarn_engine.h"
#include "model/util/cipher.h"
#include "model/util/text.h"
#include "platform/core/resources.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr const char* kItemsKey = TarnEngineSettings::GAME_ENGINE_APPLICATION_DATA;
constexpr std::string_view kTextEnding = ".txt";

// A holder's JSON starts with its publication counter, so it need not be parsed.
int HolderVersion(std::string_view text) {
    const std::string_view firstMember = text.substr(0, text.find(','));
    const size_t colon = firstMember.find(':');
    const size_t start = colon == std::string_view::npos ? 0 : colon + 1;
    return ParseInt(firstMember.substr(start)).value_or(0);
}

}  // namespace

void TarnEngine::GetApplicationData() {
    if (!settings.isLocalApplicationData) {
        LogTime("Start loading local resources at: ");
    }
    LoadApplicationDataFromResources();
    if (!settings.isLocalApplicationData) {
        LogTime("Loading local resources completed at: ");
    }
}

void TarnEngine::LoadApplicationDataFromResources() {
    ItemList items = SaveStore::Get().Load(kItemsKey, ItemList());
    for (ApplicationData& item : items) {
        item.attr_value = Decipher(item.attr_value, settings.EncryptKey).value_or(item.attr_value);
        if (item.attr_name == TarnEngineSettings::GAME_ENGINE_CONFIGURATION_HOLDER) {
            KeepNewerConfiguration(item.attr_value, "LoadApplicationDataFromResources - ");
        }
    }
    if (items.empty()) {
        LogTime("Editor Loading configuration application data: ");
        for (const std::string& path : settings.localApplicationDataFiles) {
            if (std::optional<std::string> text = Resources::Read(path, kTextEnding)) {
                items.emplace_back(LastPathSegment(path), std::move(*text), "");
            }
        }
    }
    SetItems(std::move(items));
    RefereshEventCacheCounter();

    const auto logStep = [this](std::string_view step) {
        ApiUtils::Log("[Time Checking]: {} at: {} isApplicationDataLoaded: {}", step,
                      SecondsSinceStart(), ApiUtils::BoolText(_isApplicationDataLoaded));
    };
    logStep("Trigger application data reload callback");
    TriggerApplicationDataReload();
    logStep("Local local application data completed");
}

std::optional<std::string> TarnEngine::GameConfigText() const {
    if (settings.gameConfigText.empty()) {
        return std::nullopt;
    }
    return Resources::Read(settings.gameConfigText, kTextEnding);
}

bool TarnEngine::IsServerConfigNewer(std::string_view text,
                                     const std::optional<std::string>& build) {
    if (!build) {
        return true;
    }
    const int version = HolderVersion(text);
    const int buildVersion = HolderVersion(*build);
    ApiUtils::Log("Server incremental: {} -- build incremental: {}", version, buildVersion);
    return version >= buildVersion;
}

void TarnEngine::KeepNewerConfiguration(std::string& text, std::string_view logPrefix) const {
    std::optional<std::string> build = GameConfigText();
    if (IsServerConfigNewer(text, build)) {
        ApiUtils::Log("{}Saved configuration is newer --> continue using saved configuration",
                      logPrefix);
    } else {
        ApiUtils::Log("{}Build configuration is newer --> using build configuration", logPrefix);
        text = std::move(*build);
    }
}

void TarnEngine::AddApplicationDataReload(ApiAction action) {
    _onApplicationDataReloadActions.push_back(std::move(action));
}

void TarnEngine::TriggerApplicationDataReload() {
    for (const ApiAction& action : _onApplicationDataReloadActions) {
        EnqueueCallbackTask(action);
    }
}

void TarnEngine::RefereshEventCacheCounter() {
    const int limit =
        GetApplicationDataItemInt(TarnEngineSettings::GAME_ENGINE_MAX_EVENT_COUNTER_QUEUE);
    const auto counter = apiCounter.find(ApiSettings::kEventListThrottle);
    if (limit >= 1 && counter != apiCounter.end()) {
        counter->second.SetMax(limit);
    }
}

std::shared_ptr<TarnEngine::ItemList> TarnEngine::Items() {
    const auto items =
        RuntimeParameters::GetInstance().GetParam<std::shared_ptr<ItemList>>(kItemsKey);
    return items ? items : std::make_shared<ItemList>();
}

void TarnEngine::SetItems(ItemList items) {
    RuntimeParameters::GetInstance().SetParam(kItemsKey,
                                              std::make_shared<ItemList>(std::move(items)));
    _isApplicationDataLoaded = true;
}

const ApplicationData* TarnEngine::FindItem(std::string_view name, std::string_view type) {
    const std::shared_ptr<ItemList> items = Items();
    for (const ApplicationData& item : *items) {
        if (item.attr_name == name && (type.empty() || item.attr_type == type)) {
            return &item;
        }
    }
    return nullptr;
}

std::string TarnEngine::GetApplicationDataItem(std::string_view attributeName,
                                               std::string_view attributeType) const {
    if (const ApplicationData* item = FindItem(attributeName, attributeType)) {
        return item->attr_value;
    }
    return Resources::Read(std::string("Data/").append(attributeName), kTextEnding).value_or("");
}

int TarnEngine::GetApplicationDataItemInt(std::string_view attributeName,
                                          std::string_view attributeType) const {
    const ApplicationData* item = FindItem(attributeName, attributeType);
    return item ? ParseInt(item->attr_value).value_or(0) : 0;
}

std::string_view TarnEngine::RecordItemText(std::string_view name, std::string_view type) {
    if (const ApplicationData* item = FindItem(name, type)) {
        return item->attr_value;
    }
    ApiUtils::Log("No default user information");
    return "";
}

std::vector<std::string_view> TarnEngine::ItemTextsOfType(std::string_view type) {
    std::vector<std::string_view> texts;
    const std::shared_ptr<ItemList> items = Items();
    for (const ApplicationData& item : *items) {
        if (item.attr_type == type) {
            texts.push_back(item.attr_value);
        }
    }
    return texts;
}

}  // namespace snug
