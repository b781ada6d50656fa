/*
 * Stands in for both analytics services by writing each call to the log as one line.
 * `InstallLocalAnalytics` hands one of each to the given `OutsideServices`, which owns them from
 * then on. They keep no state, so calls need no order.
 */
#include "platform/core/log.h"
#include "platform/services/local_services.h"

namespace snug {
namespace {

class LocalCloudAnalytics final : public CloudAnalytics {
public:
    void SetCollectionEnabled(bool enabled) override {
        Log::Info("Cloud analytics: collection {}", enabled ? "on" : "off");
    }

    void SetUserId(std::string_view userId) override {
        Log::Info("Cloud analytics: user {}", userId);
    }

    void SetUserProperty(std::string_view name, std::string_view value) override {
        Log::Info("Cloud analytics: property {}={}", name, value);
    }

    void LogEvent(std::string_view name, std::string_view parameter, const Value& value) override {
        // Generic, because `std::visit` calls it with either a text or an int and each is
        // formatted as its own type.
        const auto log = [&](const auto& shown) {
            Log::Info("Cloud analytics: {} [{}={}]", name, parameter, shown);
        };
        std::visit(log, value);
    }
};

class LocalGameAnalytics final : public GameAnalytics {
public:
    void Initialize() override { Log::Info("Game analytics: started"); }

    void NewBusinessEvent(const BusinessEvent& event) override {
        Log::Info("Game analytics: bought {} in {} for {} {} cents", event.itemId, event.cartType,
                  event.cents, event.currency);
    }

    void NewProgressionEvent(const ProgressionEvent& event) override {
        // Bound by position, so the array must keep exactly three entries. Empty later ones still
        // leave their colons: "a" alone shows as `a::`. A score of 0 is shown, since only its
        // presence is tested.
        const auto& [first, second, third] = event.progression;
        Log::Info("Game analytics: {} {}:{}:{}{}", EnumName(event.status), first, second, third,
                  event.score ? fmt::format(" score {}", *event.score) : "");
    }
};

}  // namespace

void InstallLocalAnalytics(OutsideServices& services) {
    services.cloudAnalytics = std::make_unique<LocalCloudAnalytics>();
    services.gameAnalytics = std::make_unique<LocalGameAnalytics>();
}

}  // namespace snug
