#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/enum.h"

namespace snug {

// The cloud client's analytics. Safe on any thread.
class CloudAnalytics {
public:
    using Value = std::variant<std::string, int>;

    static constexpr std::string_view kSignUpMethodProperty = "sign_up_method";

    virtual ~CloudAnalytics() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter,
                          const Value& value) = 0;
};

// A purchase.
struct BusinessEvent {
    std::string currency;
    int cents = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
    std::string receipt;
    std::string signature;
};

SNUG_ENUM(ProgressionStatus, Complete, Fail);

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Complete;
    // From the widest to the narrowest; the later ones may be empty.
    std::array<std::string, 3> progression;
    std::optional<int> score;
};

// The service that follows purchases and progress. Main thread only.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void NewBusinessEvent(const BusinessEvent& event) = 0;
    virtual void NewProgressionEvent(const ProgressionEvent& event) = 0;
};

}  // namespace snug
