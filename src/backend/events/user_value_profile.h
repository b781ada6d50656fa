#pragma once

#include <string>
#include <vector>

#include "model/records/monetisation.h"
#include "model/records/tarn_event_type.h"

namespace snug {

// What a user has watched and bought, summed up from the analytics events.
struct UserValueProfile : BaseModel {
    // The purchase totals start from the number of purchases that were counted as events.
    UserValueProfile();

    // Does the same for a stored profile that has no purchases, once.
    void VerifyValue();
    void AddEvent(TarnEventType type, const std::string& eventDetail,
                  const std::string& eventValue);
    void AddAdsEvent(TarnEventType type, const std::string& eventName,
                     const std::string& eventDetail);
    // The first purchase also raises the event FirstIAPAction.
    void AddPurchaseEvent(TarnEventType type, const std::string& eventDetail,
                          const std::string& eventValue);
    // 0 for an unknown product.
    static float GetPrice(std::string_view productId);

    // In seconds. The two times are not stored: a loaded profile counts from a day ago.
    double TimeFromLastRewaredAdsView() const;
    double TimeFromLastInterstitialAdsView() const;

    std::string today;
    DateTime lastViewRewardedAds;
    DateTime lastViewInterstitialAds;
    int todayRewardedAds = 0;
    int todayInterstitialAds = 0;
    int todayAds = 0;
    // Of the last day before `today` on which an ad was seen.
    int yesterdayRewardedAds = 0;
    int yesterdayInterstitialAds = 0;
    int yesterdayAds = 0;
    int totalRewardedAds = 0;
    int totalInterstitialAds = 0;
    int totalAds = 0;
    int totalSessions = 0;
    std::vector<PurchaseHistory> purchaseHistories;
    float totalValue = 0;
    int totalPurchaseTransactions = 0;
    bool isVerified = false;
    SNUG_RECORD(UserValueProfile, BaseModel, today, lastViewRewardedAds, lastViewInterstitialAds,
                todayRewardedAds, todayInterstitialAds, todayAds, yesterdayRewardedAds,
                yesterdayInterstitialAds, yesterdayAds, totalRewardedAds, totalInterstitialAds,
                totalAds, totalSessions, purchaseHistories, totalValue, totalPurchaseTransactions,
                isVerified)
};

}  // namespace snug
