#pragma once

#include <cstdint>
#include <iterator>

#include "platform/core/math.h"

namespace snug {

// A seedable run of random numbers, the same on every machine.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : _state(seed) {}

    uint64_t Next();
    // From `min` up to but not including `max`; `min` when there is nothing between them.
    int Int(int min, int max);
    // From `min` to `max`, both included.
    float Real(float min, float max);

private:
    uint64_t _state;
};

// The one stream that the game's rules share. Main thread only.
namespace Random {

// Assign to it to seed it; copy it to put it back afterwards.
RandomStream& Shared();

inline void Seed(uint64_t seed) {
    Shared() = RandomStream(seed);
}

inline int Int(int min, int max) {
    return Shared().Int(min, max);
}

inline float Real(float min, float max) {
    return Shared().Real(min, max);
}

inline float Real(Range range) {
    return Real(range.min, range.max);
}

// True `chance` times in a hundred.
inline bool Percent(int chance) {
    return Int(0, 100) < chance;
}

// One of the items, of which there must be at least one.
template <class List>
const auto& Pick(const List& items) {
    return items[Int(0, static_cast<int>(std::size(items)))];
}

}  // namespace Random
}  // namespace snug
