#include "server/server_settings.h"

#include <algorithm>

#include "model/base/settings_record.h"
#include "model/util/time_text.h"
#include "platform/core/resources.h"

namespace snug {

ServerSettings ServerSettings::Read(const Json& settings) {
    ServerSettings read;
    ReadSettingsInto(read, settings);
    TakeFromEnvironment("SNUGGERY_ADMIN_TOKEN", read.AdminAccessToken);
    if (read.ApplicationKey.empty() || read.ApplicationSecretKey.empty()) {
        throw ContentError("settings", "ApplicationKey and ApplicationSecretKey must not be empty");
    }
    const double shortest = std::min({read.SeasonRegistrationHours, read.SeasonScheduleHours,
                                      read.SeasonMatchDayHours, read.SeasonRestHours});
    if (read.ClanMemberLimit < 1 || read.LeagueGroupSize < 2 || !(shortest > 0)) {
        throw ContentError("settings", "The clan and league settings must be positive");
    }
    if (!read.SeasonStart.empty() && ParseServerTime(read.SeasonStart) == DateTime()) {
        throw ContentError("settings", "SeasonStart is not a time");
    }
    return read;
}

}  // namespace snug
