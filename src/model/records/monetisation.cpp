/*
 * Builds price entries and purchase records from their parts; the caller supplies the purchase
 * date.
 */
#include "model/records/monetisation.h"

namespace snug {

ProductStoreDetail::ProductStoreDetail(std::string productId, float price)
    : ProductId(std::move(productId)), Price(price) {}

PurchaseHistory::PurchaseHistory(std::string product, float price, DateTime date)
    : productId(std::move(product)), value(price), transactionDate(date) {}

}  // namespace snug
