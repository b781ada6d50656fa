/*
 * Groups the records for earning money: which ad network serves which kind of ad, what products
 * cost, what was bought and how items are defined. The ad settings start with usable choices of
 * network but empty ids, which have to be filled in for each network and platform. Products and
 * purchases are linked by the product id alone.
 */
#pragma once

#include <string>
#include <vector>

#include "model/base/base_model.h"
#include "platform/core/enum.h"

// The ads configuration, the store's price list and the purchases made.
namespace snug {

SNUG_ENUM(AdDistribute, Orvo, Admob, Yodo1MAS, IronSource, AppTutti, Tapsell);

struct AdsConfigurations : BaseModel {
    // Both networks are listed, yet the video and interstitial defaults below each pick Orvo. The
    // three fields are independent, so changing this list does not change those choices.
    std::vector<AdDistribute> adDistributors = {AdDistribute::Admob, AdDistribute::Orvo};
    AdDistribute videoDistributor = AdDistribute::Orvo;
    AdDistribute interstitialDistributor = AdDistribute::Orvo;
    std::string admobIOSAppId;
    std::string admobIOSVideoUnitId;
    std::string admobIOSInterstitialUnitId;
    std::string admobAndroidAppId;
    std::string admobAndroidVideoUnitId;
    std::string admobAndroidInterstitialUnitId;
    std::string orvoIOSGameId;
    std::string orvoAndroidGameId;
    std::string orvoAndroidVideoUnitId;
    std::string orvoAndroidInterstitialUnitId;
    std::string orvoIOSVideoUnitId;
    std::string orvoIOSInterstitialUnitId;
    // Country codes, separated by commas.
    std::string blockedVideoAdsForCountries = "CN";
    // Separate from the video list, so a country can be blocked for one kind of ad and not the
    // other.
    std::string blockedInterstitialAdsForCountries = "CN";
    SNUG_RECORD(AdsConfigurations, BaseModel, adDistributors, videoDistributor,
                interstitialDistributor, admobIOSAppId, admobIOSVideoUnitId,
                admobIOSInterstitialUnitId, admobAndroidAppId, admobAndroidVideoUnitId,
                admobAndroidInterstitialUnitId, orvoIOSGameId, orvoAndroidGameId,
                orvoAndroidVideoUnitId, orvoAndroidInterstitialUnitId, orvoIOSVideoUnitId,
                orvoIOSInterstitialUnitId, blockedVideoAdsForCountries,
                blockedInterstitialAdsForCountries)
};

struct ProductStoreDetail : BaseModel {
    ProductStoreDetail() = default;
    ProductStoreDetail(std::string productId, float price);

    std::string ProductId;
    // A float holds a price such as 0.99 only approximately, so compare prices with a tolerance
    // and not with ==.
    float Price = 0;
    SNUG_RECORD(ProductStoreDetail, BaseModel, ProductId, Price)
};

// Wraps the list in a record, so that the whole price list can be handled as one BaseModel.
struct ProductStoreConfigurations : BaseModel {
    std::vector<ProductStoreDetail> products;
    SNUG_RECORD(ProductStoreConfigurations, BaseModel, products)
};

struct PurchaseHistory : BaseModel {
    PurchaseHistory() = default;
    PurchaseHistory(std::string product, float price, DateTime date);

    std::string productId;
    // The price is copied into the purchase, so a later change to the price list does not alter
    // it.
    float value = 0;
    DateTime transactionDate;
    SNUG_RECORD(PurchaseHistory, BaseModel, productId, value, transactionDate)
};

// An item as the backend defines it.
struct GameItem : BaseModel {
    std::string item_local_id;
    std::string item_name;
    std::string item_type;
    bool is_consumable = false;
    // An int, unlike the float Price of a store product, so it holds whole units only.
    int in_app_prince = 0;
    std::string in_app_currency;
    int total_bought = 0;
    std::string status;
    SNUG_RECORD(GameItem, BaseModel, item_local_id, item_name, item_type, is_consumable,
                in_app_prince, in_app_currency, total_bought, status)
};

}  // namespace snug
