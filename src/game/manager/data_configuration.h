#pragma once

#include <string>

#include "model/base/base_model.h"

namespace snug {

// The settings that the backend can change, delivered as application data.
struct DataConfiguration : BaseModel {
    // Houses to visit in a day for the visitors' reward.
    int maxVisit = 10;
    // Seconds between saves of the house's loose objects.
    int maxTimeCheck = 2;
    // Free plays of each minigame a day.
    int maxPlayGameNumber = 5;
    float adInterval = 120;
    int todayRequireAd = 10;
    bool isIntertestialAd = true;
    std::string minimumSupportedVersion = "1.00";
    bool isMaintenance = false;
    bool isOnUpdateLog = false;
    std::string updateLogUrl;
    SNUG_RECORD(DataConfiguration, BaseModel, maxVisit, maxTimeCheck, maxPlayGameNumber, adInterval,
                todayRequireAd, isIntertestialAd, minimumSupportedVersion, isMaintenance,
                isOnUpdateLog, updateLogUrl)
};

}  // namespace snug
