#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace snug {

class Collider;

// Finds the colliders that may meet a given one. Scenes are long and low, so it sorts them into
// upright strips; far-away strips share a list. Internal to the physics.
class StripIndex {
public:
    struct Entry {
        Collider* collider = nullptr;
        Box bounds;
        // The bit of its own tag, and those of the tags that it wants to hear of.
        uint32_t tag = 0;
        uint32_t feels = 0;
    };

    void Insert(const Entry& entry);
    void Erase(const Entry& entry);
    // As Erase of the one and then Insert of the other, for the same collider.
    void Replace(const Entry& was, const Entry& entry);
    // Adds each other collider whose bounds overlap, and of which one of the two wants to hear.
    void FindNear(const Entry& entry, std::vector<Collider*>& found) const;

private:
    static constexpr int kStrips = 128;

    struct Span {
        int first;
        int last;
    };
    static Span SpanOf(const Box& bounds);
    // Those that `meets` says overlap the entry and are of interest, as FindNear asks.
    template <class Meets>
    void FindNear(const Entry& entry, std::vector<Collider*>& found, Meets meets) const;

    std::array<std::vector<Entry>, kStrips> _strips;
};

}  // namespace snug
