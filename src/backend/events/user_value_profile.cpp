/*
 * Turns single analytics events into running totals of ads, sessions and purchases for one user.
 * TarnEventHelper passes each event to AddEvent, which picks the counter to raise, and then saves
 * the profile. The dependence runs both ways: purchase totals are seeded from that helper's event
 * counters, and prices come from its product list.
 */
#include "backend/events/user_value_profile.h"

#include <utility>

#include "backend/api/api_utils.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/tarn_engine.h"

namespace snug {
namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;

void SeedPurchaseTotals(UserValueProfile& profile) {
    profile.totalPurchaseTransactions =
        TarnEventHelper::GetInstance().GetEventCounter(EnumName(TarnEventType::ConfirmPaymentItem));
    // The counters know no prices, so each earlier purchase is valued at 1: three purchases give a
    // total value of 3.
    profile.totalValue = static_cast<float>(profile.totalPurchaseTransactions);
}

}  // namespace

// The second time copies the first, which works because lastViewRewardedAds is declared before
// lastViewInterstitialAds.
UserValueProfile::UserValueProfile()
    : lastViewRewardedAds(Clock::Now().AddSeconds(-kSecondsPerDay)),
      lastViewInterstitialAds(lastViewRewardedAds) {
    SeedPurchaseTotals(*this);
}

void UserValueProfile::VerifyValue() {
    // The flag limits this to one try, so a verified profile is never seeded again, even if its
    // value is still 0.
    if (!isVerified && totalValue == 0) {
        SeedPurchaseTotals(*this);
    }
    isVerified = true;
}

void UserValueProfile::AddEvent(TarnEventType type, const std::string& eventDetail,
                                const std::string& eventValue) {
    if (type == TarnEventType::VideoAdRewarded || type == TarnEventType::InterstitialAdShow) {
        AddAdsEvent(type, eventDetail, eventValue);
    } else if (type == TarnEventType::LoginSuccessful) {
        ++totalSessions;
    } else {
        AddPurchaseEvent(type, eventDetail, eventValue);
    }
}

void UserValueProfile::AddAdsEvent(TarnEventType type, const std::string& /*eventName*/,
                                   const std::string& /*eventDetail*/) {
    const DateTime now = Clock::Now();
    // The day turns over only when an ad is seen. After 5 ads on Monday and the next on Thursday,
    // Monday's 5 move to the yesterday fields and today starts again at 1.
    if (std::string day = now.Format("dd-MM-yyyy", Zone::Local); day != today) {
        today = std::move(day);
        yesterdayRewardedAds = std::exchange(todayRewardedAds, 0);
        yesterdayInterstitialAds = std::exchange(todayInterstitialAds, 0);
        yesterdayAds = std::exchange(todayAds, 0);
    }
    if (type == TarnEventType::InterstitialAdShow) {
        ++todayInterstitialAds;
        ++totalInterstitialAds;
        lastViewInterstitialAds = now;
    } else if (type == TarnEventType::VideoAdRewarded) {
        ++todayRewardedAds;
        ++totalRewardedAds;
        lastViewRewardedAds = now;
    }
    ++todayAds;
    ++totalAds;
}

void UserValueProfile::AddPurchaseEvent(TarnEventType type, const std::string& eventDetail,
                                        const std::string& eventValue) {
    if (type != TarnEventType::ConfirmPaymentItem) {
        return;
    }
    const float price = GetPrice(eventDetail);
    // Must be read before the totals change. The count is checked too, since a product without a
    // known price leaves the value at 0 after a purchase.
    const bool isFirst = totalValue == 0 && totalPurchaseTransactions == 0;
    purchaseHistories.emplace_back(eventDetail, price, DateTime());
    totalValue += price;
    ++totalPurchaseTransactions;
    if (isFirst) {
        // By now the totals include this purchase, so nothing raised from here can pass for a
        // first purchase again.
        TarnEventHelper::ReportPurchase([&] {
            TarnEngine::instance->OnEvent(TarnEventType::FirstIAPAction, eventDetail, eventValue,
                                          EventTargetOption::Tarn);
        });
    }
}

float UserValueProfile::GetPrice(std::string_view productId) {
    const ProductStoreDetail* product = TarnEventHelper::GetInstance().FindProduct(productId);
    if (!product) {
        return 0;
    }
    ApiUtils::Log("Found product: {}", product->ToJson());
    return product->Price;
}

double UserValueProfile::TimeFromLastRewaredAdsView() const {
    return Clock::Now().SecondsSince(lastViewRewardedAds);
}

double UserValueProfile::TimeFromLastInterstitialAdsView() const {
    return Clock::Now().SecondsSince(lastViewInterstitialAds);
}

}  // namespace snug
