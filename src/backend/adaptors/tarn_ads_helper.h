#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/records/monetisation.h"
#include "model/records/tarn_event_type.h"

namespace snug {

using AdEventCallback = std::function<void(TarnEventType)>;

// Says which ad network is configured and whether this user may see ads. It is connected to no
// network, so showing an ad does nothing and neither callback ever runs.
class TarnAdsHelper {
public:
    static TarnAdsHelper& GetInstance();

    // Reads the configuration from the application data; call it after each load.
    void Initialize(AdEventCallback processTarnEventTypeCallback, std::function<void()> onNoAds);
    bool IsInitialized() const { return _isInitialized; }

    // Empty without a configuration.
    std::string GetVideoDistributor() const;
    std::string GetInterstitialDistributor() const;
    bool IsVideoAdsReady() const { return !IsVideoAdsBlockUser() && _isInitialized; }
    bool IsInterstitialAdsReady() const { return !IsInterstitialAdsBlockUser() && _isInitialized; }
    // A user whose country is not known yet is blocked too.
    bool IsVideoAdsBlockUser() const;
    bool IsInterstitialAdsBlockUser() const;

    void ShowVideoAd() {}
    void ShowInterstitialAd() {}
    void DestroyHangInterstitialAds() {}

    std::optional<AdsConfigurations> adsConfigurations;
    AdEventCallback processTarnEventType;
    std::function<void()> noAdsCallback;

private:
    bool _isInitialized = false;
};

// Where the two mediation services would be connected.
struct IronSourceAdaptor {
    static IronSourceAdaptor& GetInstance();

    IronSourceAdaptor();
    void Initialize(const AdEventCallback& /*processTarnEventTypeCallback*/) {}

    std::string appKey;
    AdEventCallback processTarnEventType;
};

struct YodoMASAdaptor {
    static YodoMASAdaptor& GetInstance();

    void Initialize(AdEventCallback callback) { processTarnEventType = std::move(callback); }

    bool testMode = false;
    AdEventCallback processTarnEventType;
};

}  // namespace snug
