/*
 * Level n begins at 10 * n * n experience, and the reverse divides by 10 and takes the root,
 * rounding down both times.
 */
#include "game/player/levels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace snug {
namespace {

constexpr int kExpPerSquaredLevel = 10;

}  // namespace

int ExpOfLevel(int level) {
    // The square can reach 2^62, so it is cut to an int before the factor of 10 could overflow 64
    // bits.
    return Saturate(int64_t{kExpPerSquaredLevel} * Saturate(int64_t{level} * level));
}

int LevelReached(int exp) {
    return static_cast<int>(std::sqrt(std::max(0, exp) / kExpPerSquaredLevel));
}

int LevelPassed(int exp) {
    // At 40 points this looks at 39 and gives level 1; at 41 it gives level 2.
    return LevelReached(std::max(1, exp) - 1);
}

int Saturate(int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace snug
