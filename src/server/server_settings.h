#pragma once

#include <string>

#include "model/base/base_model.h"

namespace snug {

// How the development backend is set up. The fields are keys of content/settings.json.
struct ServerSettings : BaseModel {
    // Throws one clear line when a setting is of the wrong kind or a key is empty.
    static ServerSettings Read(const Json& settings);

    std::string ApplicationKey;
    std::string ApplicationSecretKey;
    // This backend cannot verify a Facebook, Google or Apple identity: with this set, it takes the
    // client's word for one.
    bool TrustSocialLogins = false;
    // What the admin operations must carry; SNUGGERY_ADMIN_TOKEN in the environment overrides it.
    // Without one, all of them are refused.
    std::string AdminAccessToken;

    // How many approved members a clan may have.
    int ClanMemberLimit = 50;
    // The league's calendar. Seasons follow one another without a gap: each is open for
    // registration, then has its schedule drawn, then plays one match day after another, then
    // rests. The first opens at `SeasonStart`, or if that is "", when the backend is first asked
    // about seasons.
    std::string SeasonStart;
    double SeasonRegistrationHours = 72;
    double SeasonScheduleHours = 12;
    double SeasonMatchDayHours = 24;
    double SeasonRestHours = 36;
    // Clans are drawn into groups of at most this many, which meet each other once.
    int LeagueGroupSize = 8;
    SNUG_RECORD(ServerSettings, BaseModel, ApplicationKey, ApplicationSecretKey, TrustSocialLogins,
                AdminAccessToken, ClanMemberLimit, SeasonStart, SeasonRegistrationHours,
                SeasonScheduleHours, SeasonMatchDayHours, SeasonRestHours, LeagueGroupSize)
};

}  // namespace snug
