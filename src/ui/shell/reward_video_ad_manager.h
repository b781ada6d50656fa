#pragma once

#include <functional>

#include "model/records/tarn_event_type.h"
#include "platform/core/object.h"

namespace snug {

// What watching a video earns.
SNUG_ENUM(AdRewardType, None, ItemOffer, FreePlay, Double, Lose, FreeCoin);

// The game's side of advertising, for the whole run: it asks the backend client for an ad, and
// reports and rewards one that was shown.
class RewardVideoAdManager final : public Component {
public:
    static inline Ref<RewardVideoAdManager> instance;

    AdRewardType rewardType = AdRewardType::Double;
    // The player's play time when the rewarded action began.
    float startActionTime = 0;
    std::function<void()> onSuccessAdsCallback;

    void OnCreated() override;
    void OnStarted() override { Start(InitializeOnceLoaded()); }
    void OnApplicationDataInitialize();

    void ShowVideoAd(AdRewardType type, std::function<void()> successCallback);
    void ShowIntetestial(AdRewardType type);
    // The game has no banners, and no fall-back for a missing ad.
    void ShowBanner() {}
    void HideBanner() {}
    void NoAdsCallback() {}
    void ProcessReward(TarnEventType adsType) { Start(Reward(adsType)); }

    bool IsVideoAdsReady() const;
    bool IsInterstitialAdsReady() const;

private:
    Routine InitializeOnceLoaded();
    Routine Reward(TarnEventType adsType);
};

}  // namespace snug
