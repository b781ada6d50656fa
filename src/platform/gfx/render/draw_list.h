#pragma once

#include <vector>

#include "platform/core/object.h"

namespace snug {

class Overlay;
class Painter;
class Visual;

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
    // What an entry is sorted by: the largest z first, then its node's group and its visual's
    // order, then its place in tree order.
    struct Key {
        float depth;
        int group;
        int order;
        int index;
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
    std::vector<Key> _sorted;
    std::vector<Overlay*> _overlays;
};

}  // namespace snug
