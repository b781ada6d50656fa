/*
 * Draws repeatable random numbers by stepping a 64-bit state, which `Int` and `Real` cut down to a
 * range.
 */
#include "platform/core/random.h"

namespace snug {

// SplitMix64: neighbouring seeds, such as the days of a year, give unrelated runs.
uint64_t RandomStream::Next() {
    uint64_t mixed = _state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return mixed ^ mixed >> 31;
}

int RandomStream::Int(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Counted in 64 bits, since the distance between two ints can overflow an int. `Int(3, 7)` has
    // a count of 4, so a draw of 10 gives 3 + 2 = 5.
    const auto count = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % count));
}

float RandomStream::Real(float min, float max) {
    // A float holds 24 bits exactly, so the largest draw divides to exactly 1 and `max` can come
    // up.
    constexpr uint64_t kSteps = (1 << 24) - 1;
    return std::lerp(min, max, static_cast<float>(Next() & kSteps) / kSteps);
}

RandomStream& Random::Shared() {
    static RandomStream stream;
    return stream;
}

}  // namespace snug
