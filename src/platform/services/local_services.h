#pragma once

#include "platform/services/outside_services.h"

// The stand-ins, which need no account and no network. Each function fills its slots.
namespace snug {

// Keeps its user, its push token, its stored files and its databases in the data folder, under
// "cloud".
void InstallLocalCloud(OutsideServices& services);
// Throws, as `CheckOwnEntry` does, for what stands where the local cloud keeps its files, so that
// it stops the start rather than a service later.
void CheckLocalCloudFolder();
// They succeed only with a test identity named in the settings.
void InstallLocalSignIns(OutsideServices& services);
// They write to the log.
void InstallLocalAnalytics(OutsideServices& services);

}  // namespace snug
