#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/core/object.h"

namespace snug {

class Overlay;
class Painter;
class Visual;

// Where an entry of a DrawList comes: the largest z first (the smallest `depth`, which is minus
// z), then its group, then its visual's order, then its place in tree order. It is the same order
// as that of the four compared one after another, packed into two words whose comparison costs a
// frame's sort of a thousand visuals less than the four would: plus and minus zero are one depth,
// as they compare equal. `depth` is never NaN.
struct DrawRank {
    std::uint64_t high;
    std::uint64_t low;

    static DrawRank Of(float depth, int group, int order, int index);
    int Index() const { return static_cast<int>(static_cast<std::uint32_t>(low)); }
    auto operator<=>(const DrawRank&) const = default;
};

// The visuals of some trees of objects, put in the order that Visual describes.
class DrawList {
public:
    explicit DrawList(Search search) : _search(search) {}

    // `toScreen` places the root's own space.
    void Add(Object& root, const Affine& toScreen);
    void Draw(Painter& painter);
    // The running overlays at which the walk stopped, in their order.
    std::vector<Overlay*> Overlays() const;

private:
    // An object, by its place in tree order.
    struct Node {
        int parent;
        bool holdsRig = false;
        bool isInRig = false;
        // Visuals of one group are sorted among themselves, and groups follow each other.
        int group = 0;
    };
    struct Entry {
        Visual* visual;
        Affine toScreen;
        float z;
        int node;
    };
    void Walk(Object& object, int parent, const Affine& toScreen, float z);
    // Active, or hidden and rehearsed while the search takes in what is hidden.
    bool IsListed(const Object& object) const;
    // Lists an object's own visuals; false when an overlay takes its tree.
    bool TakeComponents(const Object& object, int node, const Affine& toScreen, float z);
    void MarkRigHolder(int piece, int rigDepth);
    void AssignGroups();

    Search _search;
    std::vector<Node> _nodes;
    std::vector<Entry> _entries;
    std::vector<DrawRank> _sorted;
    std::vector<Overlay*> _overlays;
};

}  // namespace snug
