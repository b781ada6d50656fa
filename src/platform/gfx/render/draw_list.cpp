#include "platform/gfx/render/draw_list.h"

#include <algorithm>
#include <bit>

#include "platform/core/runtime.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/visual.h"

namespace snug {
namespace {

constexpr int kNoNode = -1;

// Unsigned, in the order of the signed.
std::uint32_t Ordered(int value) {
    return static_cast<std::uint32_t>(value) ^ 0x80000000U;
}

// The same for a float, which is not NaN: its sign bit set for the positive, and all bits turned
// over for the negative.
std::uint32_t Ordered(float value) {
    // Adding zero makes minus zero plus zero, and leaves all else as it is.
    const auto bits = std::bit_cast<std::uint32_t>(value + 0.0f);
    return bits >> 31 != 0 ? ~bits : bits | 0x80000000U;
}

}  // namespace

DrawRank DrawRank::Of(float depth, int group, int order, int index) {
    return {std::uint64_t{Ordered(depth)} << 32 | Ordered(group),
            std::uint64_t{Ordered(order)} << 32 | static_cast<std::uint32_t>(index)};
}

void DrawList::Add(Object& root, const Affine& toScreen) {
    if (IsListed(root)) {
        Walk(root, kNoNode, toScreen, root.LocalPosition().z);
    }
}

void DrawList::Walk(Object& object, int parent, const Affine& toScreen, float z) {
    const int node = static_cast<int>(_nodes.size());
    const std::size_t earlierEntries = _entries.size();
    _nodes.push_back({parent});
    // Most objects draw nothing, and reaching each of their components would cost a cache miss.
    const bool mayDraw = object.HoldsClassKind(AsKind(Drawn::Visual)) ||
                         object.HoldsClassKind(AsKind(Drawn::Overlay));
    if (mayDraw && !TakeComponents(object, node, toScreen, z)) {
        _entries.resize(earlierEntries);
        return;
    }
    for (Object* child : object.Children()) {
        if (IsListed(*child)) {
            Walk(*child, node, toScreen * child->LocalTransform(), z + child->LocalPosition().z);
        }
    }
}

bool DrawList::IsListed(const Object& object) const {
    return object.IsActive() ||
           (_search == Search::All && (object.IsActiveSelf() || object.IsRehearsedHidden()));
}

bool DrawList::TakeComponents(const Object& object, int node, const Affine& toScreen, float z) {
    for (const auto& component : object.Components()) {
        const std::uint8_t kind = component->ClassKind();
        if (kind == AsKind(Drawn::Visual)) {
            auto* visual = static_cast<Visual*>(component.get());
            MarkRigHolder(node, visual->rigDepth);
            if (!visual->IsGone() && (_search == Search::All || visual->IsEnabled())) {
                _entries.push_back({visual, toScreen, std::isnan(z) ? 0 : z, node});
            }
        } else if (kind == AsKind(Drawn::Overlay)) {
            auto* overlay = static_cast<Overlay*>(component.get());
            if (overlay->IsRunning()) {
                _overlays.push_back(overlay);
            }
            return false;
        }
    }
    return true;
}

void DrawList::MarkRigHolder(int piece, int rigDepth) {
    int holder = piece;
    for (int up = 0; up < rigDepth && _nodes[holder].parent != kNoNode; ++up) {
        holder = _nodes[holder].parent;
    }
    _nodes[holder].holdsRig |= rigDepth > 0;
}

void DrawList::AssignGroups() {
    int lastGroup = 0;
    bool followsRig = false;
    for (Node& node : _nodes) {
        const bool isRoot = node.parent == kNoNode;
        const bool isBelowRig = !isRoot && _nodes[node.parent].isInRig;
        node.isInRig = node.holdsRig || isBelowRig;
        if (isBelowRig && !node.holdsRig) {
            node.group = _nodes[node.parent].group;
        } else {
            node.group = node.holdsRig || isRoot || followsRig ? ++lastGroup : lastGroup;
        }
        followsRig = node.isInRig;
    }
}

void DrawList::Draw(Painter& painter) {
    // The ranks are gathered first, each small and with its place in tree order last, for a sort
    // that keeps that order among equals: reaching the nodes and visuals in every comparison, or
    // moving whole entries about, would cost more than the sort itself. A rehearsal paints in any
    // order, and sorts nothing.
    _sorted.clear();
    if (painter.IsRehearsal()) {
        for (std::size_t index = 0; index < _entries.size(); ++index) {
            _sorted.push_back(DrawRank::Of(0, 0, 0, static_cast<int>(index)));
        }
    } else {
        AssignGroups();
        for (std::size_t index = 0; index < _entries.size(); ++index) {
            const Entry& entry = _entries[index];
            _sorted.push_back(DrawRank::Of(-entry.z,
                                           _nodes[static_cast<std::size_t>(entry.node)].group,
                                           entry.visual->order, static_cast<int>(index)));
        }
        std::ranges::sort(_sorted);
    }
    for (const DrawRank& rank : _sorted) {
        const Entry& entry = _entries[static_cast<std::size_t>(rank.Index())];
        Runtime::Guard("a visual's Draw", [&] { entry.visual->Draw(painter, entry.toScreen); });
    }
}

std::vector<Overlay*> DrawList::Overlays() const {
    std::vector<Overlay*> overlays = _overlays;
    std::ranges::stable_sort(overlays, {}, &Overlay::order);
    return overlays;
}

}  // namespace snug
