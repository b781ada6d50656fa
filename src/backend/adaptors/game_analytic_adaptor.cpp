/*
 * Translates game events into the business and progression events of the game-analytics service.
 * The adaptor is one shared instance, and its flag decides whether an event is sent or spent on
 * initialising the service. Event types without a branch in OnEvent are ignored.
 */
#include "backend/adaptors/game_analytic_adaptor.h"

#include <cmath>

#include "backend/events/tarn_event_helper.h"
#include "model/util/text.h"
#include "platform/services/outside_services.h"

namespace snug {
namespace {

constexpr double kCentsPerDollar = 100;

GameAnalytics& Analytics() {
    return *OutsideServices::Get().gameAnalytics;
}

// Uses only the first of the three progression names. Without a score the optional stays empty,
// which differs from a score of 0.
void ReportProgress(ProgressionStatus status, std::string name, std::optional<int> score = {}) {
    Analytics().NewProgressionEvent({status, {std::move(name), "", ""}, score});
}

}  // namespace

GameAnalyticAdaptor& GameAnalyticAdaptor::GetInstance() {
    return Runtime::Service<GameAnalyticAdaptor>();
}

void GameAnalyticAdaptor::Initialize() {
    Analytics().Initialize();
    _isInitialized = true;
}

void GameAnalyticAdaptor::OnEvent(TarnEventType type, const std::string& detail,
                                  const std::string& value) {
    if (!_isInitialized) {
        Initialize();
    } else if (type == TarnEventType::ConfirmPaymentItem) {
        TarnEventHelper::ReportPurchase([&] {
            Analytics().NewBusinessEvent(
                {"USD", GetPrice(detail), detail, detail, "Shop", value, ""});
        });
    } else if (type == TarnEventType::LevelUp) {
        // Level "7" is sent as "Level7" with score 7.
        ReportProgress(ProgressionStatus::Complete, "Level" + detail, ParseInt(detail));
    } else if (type == TarnEventType::WinMatch || type == TarnEventType::WinArena) {
        ReportProgress(ProgressionStatus::Complete, detail);
    } else if (type == TarnEventType::LoseMatch) {
        ReportProgress(ProgressionStatus::Fail, detail);
    }
}

void GameAnalyticAdaptor::OnEvent(const std::string& /*name*/, const std::string& detail,
                                  const std::string& /*value*/) {
    if (!_isInitialized) {
        Initialize();
    } else {
        // The event's own name is not sent; the detail becomes the name of a completed
        // progression.
        ReportProgress(ProgressionStatus::Complete, detail);
    }
}

int GameAnalyticAdaptor::GetPrice(std::string_view productId) {
    const ProductStoreDetail* product = TarnEventHelper::GetInstance().FindProduct(productId);
    // Rounds because a float holds 4.99 as slightly less: times 100, a plain cast would give 498,
    // while lround gives 499.
    return product ? static_cast<int>(std::lround(product->Price * kCentsPerDollar)) : 0;
}

}  // namespace snug
