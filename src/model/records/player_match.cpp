/*
 * Stamps a new match with the current time and stores or finds a side's details by user id.
 */
#include "model/records/player_match.h"

#include "model/util/array_helper.h"

namespace snug {

PlayerMatch::PlayerMatch() : timestamp(Clock::Now().ticks) {}

void PlayerMatch::SetPlayerDetails(const BaseModel& details, std::string_view key) {
    // Adding the missing side first means the loop below has a match for a new key too.
    if (!FindBy(users, &PlayerMatchUser::userId, key)) {
        users.emplace_back(std::string(key));
    }
    for (PlayerMatchUser& user : users) {
        if (user.userId == key) {
            user.SetPlayerDetails(details);
        }
    }
}

std::string_view PlayerMatch::DetailsOf(std::string_view key) const {
    const PlayerMatchUser* user = FindBy(users, &PlayerMatchUser::userId, key);
    // The view points into the stored string, so parse it before users changes.
    return user ? user->details : std::string_view();
}

}  // namespace snug
