#pragma once

#include <string>
#include <string_view>

#include "model/records/tarn_event_type.h"

namespace snug {

// Reports purchases, levels and matches to the game-analytics service.
class GameAnalyticAdaptor {
public:
    static GameAnalyticAdaptor& GetInstance();

    void Initialize();
    // An event that comes before `Initialize` does that, and is dropped.
    void OnEvent(TarnEventType type, const std::string& detail, const std::string& value);
    void OnEvent(const std::string& name, const std::string& detail, const std::string& value);
    // In cents; 0 for an unknown product.
    static int GetPrice(std::string_view productId);

private:
    bool _isInitialized = false;
};

}  // namespace snug
