#pragma once

#include <cstdint>

// The experience curve of players and pets. Stored levels count from 0; the screens add 1.
namespace snug {

// The experience at which a level begins.
int ExpOfLevel(int level);
// The highest level whose beginning has been reached, and the highest whose beginning has been
// passed. They differ only at a level's very first point.
int LevelReached(int exp);
int LevelPassed(int exp);

// The nearest int, for sums of numbers that come from a save.
int Saturate(int64_t value);

}  // namespace snug
