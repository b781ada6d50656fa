/*
 * Joins the game to the ads helper. Once the application data is loaded it gives the helper its
 * callbacks, and does so again after each reload. A request for a video stores what it earns and
 * what to run afterwards; when the helper reports an event, a routine waits briefly, reports to
 * the engine and queues the stored callback.
 */
#include "ui/shell/reward_video_ad_manager.h"

#include "backend/adaptors/tarn_ads_helper.h"
#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace snug {

SNUG_COMPONENT(RewardVideoAdManager, Component);

namespace {

constexpr float kRewardDelay = 0.5f;

}  // namespace

void RewardVideoAdManager::OnCreated() {
    // Only the component that becomes the instance is kept across scenes.
    if (BecomeInstance(instance, *this)) {
        Owner().KeepAcrossScenes();
    }
}

Routine RewardVideoAdManager::InitializeOnceLoaded() {
    // Looks again each frame, since the engine itself may not exist yet when this starts.
    while (!TarnEngine::instance || !TarnEngine::instance->IsApplicationDataLoaded()) {
        co_await NextFrame{};
    }
    // The handler is for reloads. The data is already there by now, so the first set-up is called
    // directly below.
    TarnEngine::instance->AddApplicationDataReload([] { instance->OnApplicationDataInitialize(); });
    OnApplicationDataInitialize();
}

void RewardVideoAdManager::OnApplicationDataInitialize() {
    TarnAdsHelper::GetInstance().Initialize(
        [](TarnEventType type) { instance->ProcessReward(type); },
        [] { instance->NoAdsCallback(); });
}

void RewardVideoAdManager::ShowVideoAd(AdRewardType type, std::function<void()> successCallback) {
    // There is one slot for the callback and one for the type, so a new request replaces the last.
    // Both are set before the ad is asked for, so an event that arrives during that call finds
    // them.
    onSuccessAdsCallback = std::move(successCallback);
    rewardType = type;
    TarnAdsHelper::GetInstance().ShowVideoAd();
}

void RewardVideoAdManager::ShowIntetestial(AdRewardType) {
    // The configuration can switch these ads off, and the call then does nothing.
    if (GameManager::instance->GetDataConfiguration().isIntertestialAd) {
        TarnAdsHelper::GetInstance().ShowInterstitialAd();
    }
}

bool RewardVideoAdManager::IsVideoAdsReady() const {
    return TarnAdsHelper::GetInstance().IsVideoAdsReady();
}

bool RewardVideoAdManager::IsInterstitialAdsReady() const {
    return TarnAdsHelper::GetInstance().IsInterstitialAdsReady();
}

Routine RewardVideoAdManager::Reward(TarnEventType adsType) {
    co_await Seconds{kRewardDelay};
    ApiUtils::Log("Process Reward is called: {}", EnumName(adsType));
    const TarnAdsHelper& ads = TarnAdsHelper::GetInstance();
    const float playTime = GameManager::instance->myPlayer.playTime;
    const auto reportShown = [&](const std::string& distributor) {
        // The name joins the distributor and the reward, so it ends in "_Double" for that type; a
        // play time of 12.34 is sent as "12.3".
        TarnEngine::instance->OnEvent(adsType, distributor + "_" + EnumName(rewardType),
                                      fmt::format("{:.1f}", playTime), EventTargetOption::All);
    };
    if (adsType == TarnEventType::InterstitialAdShow) {
        reportShown(ads.GetInterstitialDistributor());
    } else if (adsType == TarnEventType::VideoAdRewarded) {
        ApiUtils::Log("Process Reward is called On Event: {}", EnumName(adsType));
        reportShown(ads.GetVideoDistributor());
    }
    // Sends how long the action took in play time: begun at 80 and now at 95, it reports "15.0".
    TarnEngine::instance->OnEvent(TarnEventType::UserAction, EnumName(rewardType),
                                  fmt::format("{:.1f}", playTime - startActionTime),
                                  EventTargetOption::Tarn);
    // A request may come without a callback, and then nothing is queued.
    if (onSuccessAdsCallback) {
        TarnEngine::EnqueueCallbackTask(onSuccessAdsCallback);
    }
}

}  // namespace snug
