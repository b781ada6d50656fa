#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "platform/core/object.h"

// What the hopper's parts share: they find each other by tag, and talk by message name.
namespace snug::Skyleap {

constexpr const char* kControllerTag = "GameController";
constexpr const char* kPlayerTag = "Player";

// The keys of the player's records in the preference store.
constexpr const char* kLongestDistanceKey = "LongestDistance";
constexpr const char* kLongestStreakKey = "LongestStreak";
constexpr const char* kTotalPowerupsKey = "TotalPowerups";
constexpr const char* kLongestPowerupKey = "LongestPowerup";
constexpr const char* kTokensKey = "Tokens";
constexpr const char* kCharactersUnlockedKey = "CharactersUnlocked";

namespace Types {

// The points for landing no further than this from a column's middle.
struct LandingBonus {
    float landDistance = 0.5f;
    int bonusValue = 100;
};
BOOST_DESCRIBE_STRUCT(LandingBonus, (), (landDistance, bonusValue))

// Two messages to the controller's object, some seconds apart.
struct Powerup {
    std::string startFunction = "SetScoreMultiplier";
    float startParamater = 2;
    // In the scene, its length. In play that is `durationMax`, and this is the time left.
    float duration = 10;
    float durationMax = 0;
    std::string endFunction = "SetScoreMultiplier";
    float endParamater = 1;
    // Shown while it runs; its image "FillAmount" shows the time left.
    Ref<Object> icon;
};
BOOST_DESCRIBE_STRUCT(Powerup, (),
                      (startFunction, startParamater, duration, endFunction, endParamater, icon))

// A message that a pickup sends when it is touched.
struct TouchFunction {
    std::string functionName = "ChangeScore";
    std::string targetTag = kControllerTag;
    float functionParameter = 100;
};
BOOST_DESCRIBE_STRUCT(TouchFunction, (), (functionName, targetTag, functionParameter))

struct PlayerUnlock {
    Ref<Object> playerIcon;
    int tokensToUnlock = 5;
};
BOOST_DESCRIBE_STRUCT(PlayerUnlock, (), (playerIcon, tokensToUnlock))

}  // namespace Types
}  // namespace snug::Skyleap
