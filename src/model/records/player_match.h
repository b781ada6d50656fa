#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/base/base_model.h"

namespace snug {

// One side of a match. Its details are any record, kept as JSON.
struct PlayerMatchUser : BaseModel {
    PlayerMatchUser() = default;
    explicit PlayerMatchUser(std::string id) : userId(std::move(id)) {}

    // A new side for the user of a player record, or of another side.
    static PlayerMatchUser For(const auto& player) { return PlayerMatchUser(player.userId); }

    template <class T>
    std::optional<T> GetUserDetails() const {
        return CreateFromJSON<T>(details);
    }
    void SetPlayerDetails(const BaseModel& record) { details = record.ToJson(); }

    std::string userId;
    int teamId = 0;
    bool isWin = false;
    int score = 0;
    std::string details;
    SNUG_RECORD(PlayerMatchUser, BaseModel, userId, teamId, isWin, score, details)
};

struct PlayerMatch : BaseModel {
    PlayerMatch();

    // Both find a side by its user id; setting adds the side if need be.
    template <class T>
    std::optional<T> GetUserDetails(std::string_view key) const {
        return CreateFromJSON<T>(DetailsOf(key));
    }
    void SetPlayerDetails(const BaseModel& details, std::string_view key);

    int64_t timestamp;  // when it was made, in UTC ticks
    std::vector<PlayerMatchUser> users;
    bool isRevenge = false;
    SNUG_RECORD(PlayerMatch, BaseModel, timestamp, users, isRevenge)

private:
    std::string_view DetailsOf(std::string_view key) const;
};

}  // namespace snug
