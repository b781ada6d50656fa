#include "backend/adaptors/tarn_ads_helper.h"

#include "backend/api/api_utils.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/tarn_engine.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

bool ListsUsersCountry(const std::string& countries) {
    return countries.find(TarnEngine::instance->GetUser()->country_code) != std::string::npos;
}

}  // namespace

TarnAdsHelper& TarnAdsHelper::GetInstance() {
    return Runtime::Service<TarnAdsHelper>();
}

void TarnAdsHelper::Initialize(AdEventCallback processTarnEventTypeCallback,
                               std::function<void()> onNoAds) {
    processTarnEventType = std::move(processTarnEventTypeCallback);
    noAdsCallback = std::move(onNoAds);
    adsConfigurations = TarnEngine::instance->GetApplicationDataItem<AdsConfigurations>(
        TarnEngineSettings::GAME_ENGINE_ADS_UNIT_CONFIGURAIONS);
    if (adsConfigurations) {
        ApiUtils::Log("TarnAdsHelper: Json format ads - {}", adsConfigurations->ToJson());
        _isInitialized = true;
    }
}

std::string TarnAdsHelper::GetVideoDistributor() const {
    return adsConfigurations ? EnumName(adsConfigurations->videoDistributor) : "";
}

std::string TarnAdsHelper::GetInterstitialDistributor() const {
    return adsConfigurations ? EnumName(adsConfigurations->interstitialDistributor) : "";
}

bool TarnAdsHelper::IsVideoAdsBlockUser() const {
    return adsConfigurations && ListsUsersCountry(adsConfigurations->blockedVideoAdsForCountries);
}

bool TarnAdsHelper::IsInterstitialAdsBlockUser() const {
    return adsConfigurations &&
           ListsUsersCountry(adsConfigurations->blockedInterstitialAdsForCountries);
}

IronSourceAdaptor& IronSourceAdaptor::GetInstance() {
    return Runtime::Service<IronSourceAdaptor>();
}

IronSourceAdaptor::IronSourceAdaptor() : appKey(EngineSettings::Get().IronSourceAppKey) {}

YodoMASAdaptor& YodoMASAdaptor::GetInstance() {
    return Runtime::Service<YodoMASAdaptor>();
}

}  // namespace snug
