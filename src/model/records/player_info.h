#pragma once

#include <string>

#include "model/base/base_model.h"

namespace snug {

// The public summary of a player, which leaderboards and the cloud stores carry.
struct PlayerInfo : BaseModel {
    PlayerInfo() = default;
    explicit PlayerInfo(std::string id) : userId(std::move(id)) {}

    std::string userId;
    std::string fullname;
    std::string avatar;
    int level = 0;
    int exp = 0;
    std::string is_test_user = "0";
    SNUG_RECORD(PlayerInfo, BaseModel, userId, fullname, avatar, level, exp, is_test_user)
};

}  // namespace snug
