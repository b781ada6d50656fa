#pragma once

#include <cstdint>
#include <string>

#include "model/base/base_model.h"
#include "platform/core/enum.h"

namespace snug {

SNUG_ENUM(BuildConfigurationStatus, WIP, Published);

// One uploaded configuration file: what the admin tool publishes, and what a game downloads by.
struct BuildConfigurationInfo : BaseModel {
    std::string GetName() const { return "BuildConfig_" + ConfigurationName; }

    std::string ConfigurationName;
    std::string UploadedURL;
    std::string AppVersion;
    int Increment = 1;
    BuildConfigurationStatus Status = BuildConfigurationStatus::WIP;
    int64_t Checksum = 0;  // the CRC-32 of the file before compression
    SNUG_RECORD(BuildConfigurationInfo, BaseModel, ConfigurationName, UploadedURL, AppVersion,
                Increment, Status, Checksum)
};

}  // namespace snug
