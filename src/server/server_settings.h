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
    SNUG_RECORD(ServerSettings, BaseModel, ApplicationKey, ApplicationSecretKey, TrustSocialLogins,
                AdminAccessToken)
};

}  // namespace snug
